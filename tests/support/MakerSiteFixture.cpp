/*
 * Adds a network that answers connected to the preference fixture's setup, undone in reverse
 * order.
 */
#include "support/MakerSiteFixture.h"

#include "platform/net/Network.h"

void MakerSiteFixture::SetUp()
{
    PreferencesFixture::SetUp();
    Network::SetConnectedForTesting([] { return true; });
}

void MakerSiteFixture::TearDown()
{
    Network::SetConnectedForTesting(nullptr);
    PreferencesFixture::TearDown();
}
