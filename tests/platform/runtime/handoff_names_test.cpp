// A file name handed to the running program keeps its bytes on the way,
// UTF-8 or not.
#include "platform/files/LocalNames.h"
#include "platform/runtime/HandoffMessage.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

TEST(HandoffNames, ANameThatIsNotUTF8ArrivesAsItWasSent)
{
    const QByteArray bytes = "/home/player/caf\xe9 \xff.qre";
    const QStringList sent{LocalNames::FromBytes(bytes), QStringLiteral("/tmp/plain.qre")};
    const HandoffRequest received = ParseHandoffRequest(EncodeHandoffRequest(sent));
    ASSERT_EQ(received.Status, HandoffRequest::Complete);
    EXPECT_EQ(received.Paths, sent);
    EXPECT_EQ(LocalNames::ToBytes(received.Paths.value(0)), bytes);
}
