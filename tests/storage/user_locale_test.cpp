// The program's own number texts under a desktop locale with a decimal comma:
// what is stored or sent must read the same as under the C locale.
#include "core/XMLExtension.h"
#include "preference_store_fixture.h"
#include "storage/FileSizes.h"
#include "support/UserLocaleScope.h"

#include <functional>

using namespace CorePreferences;

namespace {

// Two doubles whose texts differ under a decimal comma, 0.75 and 1234.5, so a locale leak shows up
// in every case.
DictionaryPtr Settings()
{
    auto dict = std::make_shared<Dictionary>();
    dict->SetValue(QStringLiteral("Volume"), 0.75);
    dict->SetValue(QStringLiteral("Budget"), 1234.5);
    return dict;
}

} // namespace

TEST_F(PreferenceStoreTest, NumberTextsIgnoreTheUserLocale)
{
    // Each case makes a text from numbers and compares it with its C-locale form.
    const struct {
        const char* label;
        std::function<QString()> text;
        QString expected;
    } cases[] = {
        {"a file size with a fraction", [] { return FolderItemExtension::FormatFileSize(1500000, 0, true); }, "1.5 MB"},
        {"a grouped file size", [] { return FolderItemExtension::FormatFileSize(2500000000000000, 0, true); },
         "2,500 TB"},
        {"a dictionary preference as typed XML",
         [] {
             // Takes the text between each element's name and the next '<', that is its datatype
             // attribute and its value, and joins the two.
             const QString xml = NvDictToNativeStr(Settings());
             return xml.section(QStringLiteral("<Volume"), 1).section(QLatin1Char('<'), 0, 0)
                    + xml.section(QStringLiteral("<Budget"), 1).section(QLatin1Char('<'), 0, 0);
         },
         R"( datatype="Double">0.75 datatype="Double">1234.5)"},
        {"a dictionary preference read back from typed XML",
         [] {
             // Round trip: the XML written is parsed back, and both doubles are printed again.
             const DictionaryPtr back = XMLExtension::AsDictionaryFromXMLStringTPX(NvDictToNativeStr(Settings()));
             return QString::number(back->Value(QStringLiteral("Volume")).DoubleValue()) + QLatin1Char(' ')
                    + QString::number(back->Value(QStringLiteral("Budget")).DoubleValue());
         },
         "0.75 1234.5"},
        {"a dictionary preference through the registry",
         [] {
             // Loads, stores the dictionary, then calls StartNewPreferenceRun and Load again, so
             // the value read comes from the second load.
             Load();
             SetPrefsDictionaryValue(QStringLiteral("Mixer"), Settings());
             StartNewPreferenceRun();
             Load();
             const DictionaryPtr back = GetPrefsDictionaryValue(QStringLiteral("Mixer"));
             // A missing dictionary gives an empty text, which fails the comparison.
             return back ? QString::number(back->Value(QStringLiteral("Volume")).DoubleValue()) : QString();
         },
         "0.75"},
    };
    // Every case runs under each decimal-comma locale; the SCOPED_TRACE calls put the locale and
    // case names in any failure.
    for (const char* name : kDecimalCommaLocales) {
        SCOPED_TRACE(name);
        UserLocaleScope locale(name);
        // A locale that cannot be made active stops the test, rather than letting it pass under
        // the C locale.
        ASSERT_TRUE(locale.Active()) << "tools/install-deps installs this locale";
        for (const auto& c : cases) {
            SCOPED_TRACE(c.label);
            EXPECT_EQ(c.text(), c.expected);
        }
    }
}
