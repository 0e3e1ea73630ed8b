/*
 * Tests the typed XML conversion between a Dictionary and text, where each element names its value
 * kind in a datatype attribute. The writer AsXMLStringTPX is checked against exact output, its
 * rules for rewriting keys into element names, and the keys it rejects. The reader
 * AsDictionaryFromXMLStringTPX is checked on the forms it accepts, drops or reads as nil, which
 * differ between the top level and nested dictionaries. Round-trip tests check that each kind
 * comes back with the same type and value. Depth tests check that self-reference and very deep
 * input raise XmlException instead of recursing without end, while 50000 flat entries still read
 * in full.
 */
#include "core/ExtensionDate.h"
#include "core/XMLData.h"
#include "core/XMLExtension.h"
#include "platform/runtime/Exceptions.h"
#include "storage/SmartFolderItem.h"
#include "support/DebugLogCapture.h"
#include "support/QtPrinting.h"
#include "support/RecordingHost.h"

#include <gtest/gtest.h>

#include <QFile>
#include "platform/graphics/Picture.h"

#include <QImage>
#include <QTemporaryDir>

#include <cmath>

using namespace XMLExtension;

namespace {

// The declaration written ahead of the root element; Body strips it off so expectations can start
// at the root.
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Entries are set in the order given, and the written elements and read-back keys follow that
// order.
DictionaryPtr Dict(std::initializer_list<std::pair<Variant, Variant>> entries)
{
    auto dict = std::make_shared<Dictionary>();
    for (const auto& [key, value] : entries) dict->SetValue(key, value);
    return dict;
}

QString Body(const QString& xml) { return xml.mid(kDeclaration.size()); }

// Reads back what one element gives when it stands alone under the root.
Variant ReadOne(const QString& element)
{
    // Wrapping the element in a root makes it the dictionary's only entry. A null or empty result,
    // where the element was dropped, gives a nil Variant.
    const DictionaryPtr dict = AsDictionaryFromXMLStringTPX(QStringLiteral("<root>") + element
                                                            + QStringLiteral("</root>"));
    return dict && dict->Count() ? dict->ValueAt(0) : Variant();
}

} // namespace

TEST(TypedXMLWriter, WritesTheFormatOfThePartsExamples)
{
    // An empty dictionary writes a self-closed root with its datatype; a null pointer writes the
    // declaration alone.
    EXPECT_EQ(AsXMLStringTPX(std::make_shared<Dictionary>()),
              kDeclaration + QStringLiteral("<root datatype=\"Dictionary\"/>"));
    EXPECT_EQ(AsXMLStringTPX(nullptr), kDeclaration);

    // Key 12 and key "2nd" get a leading underscore, and the blank in "my key" becomes "_r". The
    // string value is percent-encoded, and the boolean is written as True.
    EXPECT_EQ(
        Body(AsXMLStringTPX(Dict({{Variant(qint64(12)), Variant(qint64(5))},
                                  {Variant("my key"), Variant("x y")},
                                  {Variant("2nd"), Variant(true)}}))),
        QStringLiteral("<root datatype=\"Dictionary\"><_12 datatype=\"Integer\">5</_12>"
                       "<my_rkey datatype=\"String\">x%20y</my_rkey><_2nd datatype=\"Boolean\">True</_2nd></root>"));

    // Doubles keep at most two decimals and drop trailing zeros: 1.23456 becomes 1.23 and 3.0
    // becomes 3. A large integer that a double cannot hold exactly is still written digit for
    // digit. A UTC time is written with Z, strings are percent-encoded UTF-8, arrays become
    // array_N children, and an empty array is self-closed. A value the writer has no form for
    // gives a bare element with no datatype.
    const struct {
        Variant value;
        QString element;
    } cases[] = {
        {Variant(3.0), QStringLiteral("<v datatype=\"Double\">3</v>")},
        {Variant(2.5), QStringLiteral("<v datatype=\"Double\">2.5</v>")},
        {Variant(1.23456), QStringLiteral("<v datatype=\"Double\">1.23</v>")},
        {Variant(qint32(-7)), QStringLiteral("<v datatype=\"Integer\">-7</v>")},
        {Variant(Q_INT64_C(9007199254740993)), QStringLiteral("<v datatype=\"Integer\">9007199254740993</v>")},
        {Variant(false), QStringLiteral("<v datatype=\"Boolean\">False</v>")},
        {Variant(ColorFromFrameworkValue(0x00FF0000)), QStringLiteral("<v datatype=\"Color\">&amp;h00FF0000</v>")},
        {Variant(DateTime(2021, 8, 6, 23, 20, 41, 0, TimeZone::FromSeconds(0))),
         QStringLiteral("<v datatype=\"ISO8601TimeStampTPX\">2021-08-06T23:20:41Z</v>")},
        {Variant(QStringLiteral("café&<")), QStringLiteral("<v datatype=\"String\">caf%C3%A9%26%3C</v>")},
        {Variant(QString()), QStringLiteral("<v datatype=\"String\"></v>")},
        {Variant::ArrayOf(std::vector<qint64>{5, 7}),
         QStringLiteral("<v datatype=\"Array\"><array_0 datatype=\"Integer\">5</array_0><array_1 "
                        "datatype=\"Integer\">7</array_1></v>")},
        {Variant::ArrayOf(std::vector<QString>{}), QStringLiteral("<v datatype=\"Array\"/>")},
        {Variant(std::make_shared<std::string>("not ours")), QStringLiteral("<v/>")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Body(AsXMLStringTPX(Dict({{Variant("v"), c.value}}))),
                  QStringLiteral("<root datatype=\"Dictionary\">") + c.element + QStringLiteral("</root>"))
            << c.element.toStdString();
    // A nil value is left out.
    EXPECT_EQ(Body(AsXMLStringTPX(Dict({{Variant("v"), Variant()}}))),
              QStringLiteral("<root datatype=\"Dictionary\"/>"));

    // A legacy date is written as the date-time it stands for.
    const DateTime moment(2021, 8, 6, 23, 20, 41);
    // The legacy date must appear under the ISO8601TimeStampTPX datatype, with the same text the
    // formatter gives for the DateTime it was made from.
    EXPECT_TRUE(AsXMLStringTPX(Dict({{Variant("d"), Variant(LegacyDate::FromDateTime(moment))}}))
                    .contains(QStringLiteral("datatype=\"ISO8601TimeStampTPX\">")
                              + ExtensionDate::ISO8601TimeStampTPX(moment)));
}

TEST(TypedXMLWriter, NameRulesApplyOnceInOrder)
{
    // Keys 12, -1.5 and 2nd gain a leading underscore, and every blank becomes "_r"; a plain key
    // is unchanged.
    const struct {
        QString key, element;
    } cases[] = {
        {QStringLiteral("12"), QStringLiteral("_12")},         {QStringLiteral("-1.5"), QStringLiteral("_-1.5")},
        {QStringLiteral("my key"), QStringLiteral("my_rkey")}, {QStringLiteral("a b c"), QStringLiteral("a_rb_rc")},
        {QStringLiteral("2nd"), QStringLiteral("_2nd")},       {QStringLiteral("plain"), QStringLiteral("plain")},
    };
    for (const auto& c : cases) {
        const QString xml = AsXMLStringTPX(Dict({{Variant(c.key), Variant(true)}}));
        EXPECT_TRUE(xml.contains(u'<' + c.element + QStringLiteral(" datatype"))) << xml.toStdString();
    }
    // "1 a" is rewritten by the blank rule only and stays no XML name: the writer fails instead of writing it.
    EXPECT_THROW(AsXMLStringTPX(Dict({{Variant("1 a"), Variant(true)}})), XmlException);
    // An empty key, and keys containing < or &, are not valid element names, so the writer throws.
    for (const QString& bad : {QString(), QStringLiteral("a<b"), QStringLiteral("x&y")})
        EXPECT_THROW(AsXMLStringTPX(Dict({{Variant(bad), Variant(true)}})), XmlException) << bad.toStdString();
}

TEST(TypedXMLWriter, ArraysOfObjectsKeepOnlyDictionariesAndValues)
{
    // Only the dictionary, the string and the double are written. The picture and the nil are
    // skipped, but their positions still count, so the kept elements are array_0, array_2 and
    // array_4.
    const Variant mixed = Variant::ArrayOf(std::vector<Variant>{Variant(Dict({{Variant("k"), Variant(qint64(1))}})),
                                                                Variant(std::make_shared<Picture>(2, 2)),
                                                                Variant(QStringLiteral("s")), Variant(), Variant(2.5)});
    EXPECT_EQ(Body(AsXMLStringTPX(Dict({{Variant("a"), mixed}}))),
              QStringLiteral("<root datatype=\"Dictionary\"><a datatype=\"Array\">"
                             "<array_0 datatype=\"Dictionary\"><k datatype=\"Integer\">1</k></array_0>"
                             "<array_2 datatype=\"String\">s</array_2><array_4 datatype=\"Double\">2.5</array_4>"
                             "</a></root>"));
    // An element kind typed XML has no form for leaves the element empty.
    const Variant legacy = Variant::ArrayOf(std::vector<LegacyDate>{LegacyDate::FromDateTime(DateTime(2020, 1, 1))});
    EXPECT_TRUE(AsXMLStringTPX(Dict({{Variant("a"), legacy}})).contains(QStringLiteral("<a/>")));
}

TEST(TypedXML, EveryKindRoundTrips)
{
    // An empty file is created so the folder item refers to something on disk.
    QTemporaryDir dir;
    const auto file = std::make_shared<FolderItem>(dir.filePath(QStringLiteral("kept.txt")));
    QFile(file->NativePath()).open(QIODevice::WriteOnly);

    // A translucent fill with one opaque red pixel checks that both the pixel positions and the
    // alpha survive the picture encoding.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30, 200));
    image.setPixelColor(2, 1, QColor(255, 0, 0));

    // A nonzero offset of 7200 seconds; the stamp must compare equal after the round trip.
    const DateTime stamp(2021, 8, 6, 23, 20, 41, 0, TimeZone::FromSeconds(7200));
    const DictionaryPtr nested = Dict({{Variant("inner"), Variant(QStringLiteral("deep"))}});
    const DictionaryPtr original = Dict({
        {Variant("flag"), Variant(true)},
        {Variant("colour"), Variant(ColorFromFrameworkValue(0x80102030))},
        {Variant("when"), Variant(stamp)},
        {Variant("ratio"), Variant(0.25)},
        {Variant("count"), Variant(Q_INT64_C(-123456789012))},
        {Variant("nested"), Variant(nested)},
        {Variant("file"), Variant(SmartFolderItemTPX::Create(file))},
        {Variant("picture"), Variant(Picture::FromImage(image))},
        {Variant("single"), Variant(1.5f)},
        {Variant("text"), Variant(QStringLiteral("Grüße – \"quoted\" <tag> & 100%"))},
        {Variant("empty"), Variant(QString())},
        {Variant("list"), Variant::ArrayOf(std::vector<QString>{QStringLiteral("a"), QStringLiteral("b c")})},
    });

    const DictionaryPtr back = AsDictionaryFromXMLStringTPX(AsXMLStringTPX(original));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Count(), original->Count());
    // Keys come back in the original insertion order.
    for (qint64 i = 0; i < back->Count(); ++i) EXPECT_EQ(back->Key(i).StringValue(), original->Key(i).StringValue());

    EXPECT_EQ(back->Value(Variant("flag")).Type(), Variant::TypeBoolean);
    EXPECT_TRUE(back->Value(Variant("flag")).BooleanValue());
    // The colour's full value, including its top byte, must survive.
    EXPECT_EQ(FrameworkColorValue(back->Value(Variant("colour")).ColorValue()), 0x80102030u);
    EXPECT_EQ(*back->Value(Variant("when")).DateTimeValue(), stamp);
    EXPECT_EQ(back->Value(Variant("ratio")).Type(), Variant::TypeDouble);
    EXPECT_DOUBLE_EQ(back->Value(Variant("ratio")).DoubleValue(), 0.25);
    // The count must come back as a 64-bit integer, not as a double.
    EXPECT_EQ(back->Value(Variant("count")).Type(), Variant::TypeInt64);
    EXPECT_EQ(back->Value(Variant("count")).Int64Value(), Q_INT64_C(-123456789012));
    const DictionaryPtr nestedBack = back->Value(Variant("nested")).ObjectValue<Dictionary>();
    ASSERT_NE(nestedBack, nullptr);
    EXPECT_EQ(nestedBack->Value(Variant("inner")).StringValue(), QStringLiteral("deep"));
    const SmartFolderItemTPXPtr fileBack = back->Value(Variant("file")).ObjectValue<SmartFolderItemTPX>();
    ASSERT_NE(fileBack, nullptr);
    EXPECT_EQ(fileBack->GetFile()->NativePath(), file->NativePath());
    const PicturePtr pictureBack = back->Value(Variant("picture")).ObjectValue<Picture>();
    ASSERT_NE(pictureBack, nullptr);
    EXPECT_EQ(pictureBack->ToImage().size(), image.size());
    EXPECT_EQ(pictureBack->Pixel(2, 1).ToQColor(), QColor(255, 0, 0));
    EXPECT_EQ(pictureBack->Pixel(0, 0).ToQColor(), QColor(10, 20, 30, 200));
    // A single-precision value must stay Single rather than widen to Double.
    EXPECT_EQ(back->Value(Variant("single")).Type(), Variant::TypeSingle);
    EXPECT_EQ(back->Value(Variant("single")).SingleValue(), 1.5f);
    EXPECT_EQ(back->Value(Variant("text")).StringValue(), QStringLiteral("Grüße – \"quoted\" <tag> & 100%"));
    EXPECT_EQ(back->Value(Variant("empty")).StringValue(), QString());
    EXPECT_EQ(back->Value(Variant("list")).ArrayCount(), 2);
    EXPECT_EQ(back->Value(Variant("list")).ArrayElement(1).StringValue(), QStringLiteral("b c"));
}

TEST(TypedXMLReader, ReadsEveryFormTheReaderAccepts)
{
    RecordingHost host;
    DebugLogCapture log;
    // Empty or non-XML text gives nullptr and shows the user no message.
    EXPECT_EQ(AsDictionaryFromXMLStringTPX(QString()), nullptr);
    EXPECT_EQ(AsDictionaryFromXMLStringTPX(QStringLiteral("not xml")), nullptr);
    EXPECT_TRUE(host.PlainMessages.isEmpty());

    // Any root name is read, and element names are not rewritten back, so "_12" stays the key.
    const DictionaryPtr other = AsDictionaryFromXMLStringTPX(
        QStringLiteral("<prefs><_12 datatype=\"Integer\">12</_12></prefs>"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Key(0).StringValue(), QStringLiteral("_12"));
    EXPECT_EQ(other->ValueAt(0).Int64Value(), 12);

    // Datatype names match in any case. True, yes and 1 read as true; off reads as false.
    for (const char* text : {"True", "yes", "1"})
        EXPECT_TRUE(ReadOne(QStringLiteral("<b datatype=\"boolean\">%1</b>").arg(QLatin1String(text))).BooleanValue())
            << text;
    EXPECT_FALSE(ReadOne(QStringLiteral("<b datatype=\"BOOLEAN\">off</b>")).BooleanValue());

    EXPECT_EQ(FrameworkColorValue(ReadOne(QStringLiteral("<c datatype=\"Color\">&amp;h00FF0000</c>")).ColorValue()),
              0x00FF0000u);
    // Without the &h prefix, a colour reads as 0.
    EXPECT_EQ(FrameworkColorValue(ReadOne(QStringLiteral("<c datatype=\"Color\">FF0000</c>")).ColorValue()), 0u);

    const Variant iso = ReadOne(QStringLiteral("<t datatype=\"ISO8601TimeStampTPX\">2021-08-06T23:20:41Z</t>"));
    // SQLDateTime and GMTTimeStampTPX accept the same text as ISO8601TimeStampTPX, while text that
    // cannot be parsed gives nil.
    for (const char* kind : {"SQLDateTime", "GMTTimeStampTPX"})
        EXPECT_EQ(*ReadOne(QStringLiteral("<t datatype=\"%1\">2021-08-06T23:20:41Z</t>").arg(QLatin1String(kind)))
                       .DateTimeValue(),
                  *iso.DateTimeValue());
    EXPECT_TRUE(ReadOne(QStringLiteral("<t datatype=\"ISO8601TimeStampTPX\">soon</t>")).IsNull());

    // Integer text goes through a double: 9007199254740993 comes back as 9007199254740992, and
    // -3.9 truncates toward zero to -3.
    EXPECT_EQ(ReadOne(QStringLiteral("<i datatype=\"Integer\">9007199254740993</i>")).Int64Value(),
              Q_INT64_C(9007199254740992));
    EXPECT_EQ(ReadOne(QStringLiteral("<i datatype=\"Integer\">-3.9</i>")).Int64Value(), -3);
    // A typed string is percent-decoded. At the top level an element without a datatype comes back
    // as its raw text, undecoded.
    EXPECT_EQ(ReadOne(QStringLiteral("<s datatype=\"String\">%E2%82%AC%20x</s>")).StringValue(), QStringLiteral("€ x"));
    EXPECT_EQ(ReadOne(QStringLiteral("<s>abc%20</s>")).StringValue(), QStringLiteral("abc%20"));
    // An unknown datatype at the top level gives nil. An empty Dictionary or Array element reads
    // as an empty string, not as a container.
    EXPECT_TRUE(ReadOne(QStringLiteral("<s datatype=\"Currency\">12</s>")).IsNull());
    EXPECT_EQ(ReadOne(QStringLiteral("<d datatype=\"Dictionary\"/>")).StringValue(), QString());
    EXPECT_EQ(ReadOne(QStringLiteral("<a datatype=\"Array\"></a>")).Type(), Variant::TypeString);
    EXPECT_TRUE(ReadOne(QStringLiteral("<p datatype=\"PNGPicture\">notapng</p>")).IsNull());

    // Inside a nested dictionary the rules differ from the top level. An untyped child is dropped,
    // while an unknown datatype keeps its key with a nil value.
    const DictionaryPtr nested = ReadOne(
                                     QStringLiteral("<d datatype=\"Dictionary\"><plain>abc</plain><odd "
                                                    "datatype=\"Currency\">1</odd><n datatype=\"Integer\">4</n></d>"))
                                     .ObjectValue<Dictionary>();
    ASSERT_NE(nested, nullptr);
    EXPECT_FALSE(nested->HasKey(Variant("plain")));
    ASSERT_TRUE(nested->HasKey(Variant("odd")));
    EXPECT_TRUE(nested->Value(Variant("odd")).IsNull());
    EXPECT_EQ(nested->Value(Variant("n")).Int64Value(), 4);

    // Array children are placed by the number in their name, not by document order. Names not of
    // the array_ form are skipped, and an unknown datatype leaves nil at its index.
    const Variant ordered = ReadOne(QStringLiteral(
        "<a datatype=\"Array\"><array_2 datatype=\"String\">c</array_2><array_0 datatype=\"String\">a</array_0>"
        "<skipped>x</skipped><array_1 datatype=\"Currency\">b</array_1></a>"));
    ASSERT_EQ(ordered.ArrayCount(), 3);
    EXPECT_EQ(ordered.ArrayElement(0).StringValue(), QStringLiteral("a"));
    EXPECT_TRUE(ordered.ArrayElement(1).IsNull());
    EXPECT_EQ(ordered.ArrayElement(2).StringValue(), QStringLiteral("c"));
    // A gap in the numbers does not pad the array: array_0 and array_5 give two elements, not six.
    EXPECT_EQ(ReadOne(QStringLiteral("<a datatype=\"Array\"><array_0 datatype=\"Integer\">1</array_0>"
                                     "<array_5 datatype=\"Integer\">6</array_5></a>"))
                  .ArrayCount(),
              2);

    // At the top level a repeated key keeps the last value, 3, and the unknown datatype drops its
    // entry, leaving only x.
    const DictionaryPtr top = AsDictionaryFromXMLStringTPX(QStringLiteral(
        "<root><x datatype=\"Integer\">1</x><gone datatype=\"Currency\">2</gone><x datatype=\"Integer\">3</x></root>"));
    EXPECT_EQ(top->Count(), 1);
    EXPECT_EQ(top->Value(Variant("x")).Int64Value(), 3);
}

TEST(TypedXML, DepthIsBoundedBothWays)
{
    // A dictionary that holds itself would otherwise recurse without end.
    const DictionaryPtr loop = std::make_shared<Dictionary>();
    // The writer must throw on the self-reference. RemoveAll then breaks the cycle so the shared
    // pointers can free the dictionary.
    loop->SetValue(Variant("self"), Variant(loop));
    EXPECT_THROW(AsXMLStringTPX(loop), XmlException);
    loop->RemoveAll();

    // The leaf dictionary plus kMaxTypedXMLDepth - 1 wrappers makes kMaxTypedXMLDepth dictionaries
    // in all, counting the outermost. That nesting must still write and read back.
    DictionaryPtr deep = Dict({{Variant("leaf"), Variant(true)}});
    for (int i = 0; i < kMaxTypedXMLDepth - 1; ++i) deep = Dict({{Variant("d"), Variant(deep)}});
    const QString allowed = AsXMLStringTPX(deep);
    EXPECT_NE(AsDictionaryFromXMLStringTPX(allowed), nullptr);

    QString tooDeep;
    // 100000 levels of nesting, built as text, must make the reader throw XmlException rather than
    // run out of stack.
    const int levels = 100000;
    for (int i = 0; i < levels; ++i) tooDeep += QStringLiteral("<d datatype=\"Dictionary\">");
    tooDeep += QStringLiteral("<x datatype=\"Integer\">1</x>");
    for (int i = 0; i < levels; ++i) tooDeep += QStringLiteral("</d>");
    EXPECT_THROW(AsDictionaryFromXMLStringTPX(QStringLiteral("<root>") + tooDeep + QStringLiteral("</root>")),
                 XmlException);
}

TEST(TypedXML, ManyEntriesReadInOnePass)
{
    auto big = std::make_shared<Dictionary>();
    // 50000 distinct keys in order, each holding its own index; all must come back, and the last
    // must keep its value.
    for (qint64 i = 0; i < 50000; ++i) big->SetValue(Variant(QStringLiteral("k%1").arg(i)), Variant(i));
    const DictionaryPtr back = AsDictionaryFromXMLStringTPX(AsXMLStringTPX(big));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Count(), 50000);
    EXPECT_EQ(back->Value(Variant("k49999")).Int64Value(), 49999);
}
