#include <QDateTime>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "editor/model/data_folders.hpp"
#include "editor/model/support/components.hpp"
#include "editor/model/support/text/language_sections.hpp"
#include "editor/model/support/text/number_text.hpp"
#include "editor/model/support/text/token_parser.hpp"
#include "editor/model/tests/rig.hpp"

namespace vumo::editor::test {
namespace {

QStringList TokensOf(const QStringList& lines) {
    TParser parser(lines);
    QStringList tokens;
    while (!parser.Finished()) {
        tokens += parser.NextToken(TParseDelimiters("\a\t "));
    }
    tokens.removeAll(QString());
    return tokens;
}

TEST(TokenParser, BlanksCommentsAndSplitsAtDelimiters) {
    const std::pair<QStringList, QStringList> cases[] = {
        {{"P0100 0001 (* start", "still comment *) 0002"}, {"P0100", "0001", "0002"}},
        {{"{a} b {c", "d} e (* f"}, {"b", "e", "(*", "f"}},
        {{"x *) y (* z *)"}, {"x", "*)", "y"}},
        {{"*) (*", "gone"}, {"*)"}},
        {{"a \t b", "", "c", "d"}, {"a", "b", "c", "d"}},
        {{}, {}},
    };
    for (const auto& [lines, tokens] : cases) {
        EXPECT_EQ(TokensOf(lines), tokens);
    }
}

TEST(TokenParser, ReadsAcrossLinesUpToADelimiter) {
    TParser joining({"a", "b;c"});
    EXPECT_EQ(joining.NextToken(TParseDelimiters(";"), true), "a\ab");

    TParser listing({"one", "two;three"});
    QStringList lines;
    listing.NextTokenList(lines, TParseDelimiters(";"));
    EXPECT_EQ(lines, QStringList({"one", "two"}));
    EXPECT_EQ(listing.Line(), ";three");
}

TEST(Text, SplitsAndCleans) {
    QString items = "128:65535;129:7;";
    EXPECT_EQ(SplitAtDelimiter(items, TParseDelimiters(";")), "128:65535");
    EXPECT_EQ(items, "129:7;");
    EXPECT_EQ(TextAfter("Module:C:/x.vuf", ":"), "C:/x.vuf");
    EXPECT_EQ(HeadBeforeLastDelimiter("A.B.C", TParseDelimiters(".")), "A.B");
    EXPECT_EQ(HeadBeforeLastDelimiter("ABC", TParseDelimiters(".")), "");
    EXPECT_EQ(TailAfterLastDelimiter("ABC", TParseDelimiters(".")), "ABC");
    EXPECT_EQ(ValidFileName("a/b:c?"), "a_b_c_");
    EXPECT_EQ(SplitLines("a\r\nb\rc\n\nd\n"), QStringList({"a", "b", "c", "", "d"}));
}

TEST(Text, MakesCaptionsOfIdentifiers) {
    for (const auto& [identifier, caption] : {std::pair{"DamperModule", "Damper Module"},
                                              {"Fire_cell", "Fire cell"},
                                              {"QX_VR2", "QX VR2"},
                                              {"Input2Bit", "Input 2 Bit"},
                                              {"ID", "ID"}}) {
        EXPECT_EQ(ReadableName(identifier), caption);
    }
}

TEST(LanguageSections, FindsAndReplacesTheCurrentLanguage) {
    const struct {
        const char* text;
        const char* section;
        const char* edited;
    } cases[] = {
        {"english{$sve}svenska", "english", "hej{$sve}svenska"},
        {"{$sve}svenska{$deu}deutch", "", "hej{$sve}svenska{$deu}deutch"},
        {"{$sve}svenska{$enu}english{$deu}deutch", "english", "{$sve}svenska{$enu}hej{$deu}deutch"},
        {"text{$ENG}english", "english", "text{$ENG}hej"},
        {"{$enu", "", "hej{$enu"},
        {"plain text", "plain text", "hej"},
    };
    for (const auto& [text, section, edited] : cases) {
        EXPECT_EQ(FindLanguageSection(text), section);
        EXPECT_EQ(SetLanguageSection(text, "hej"), edited);
    }
}

TEST(NumberText, ReadsIntegers) {
    const std::pair<QString, std::optional<int>> cases[] = {
        {" +12", 12},
        {"-2147483648", INT_MIN},
        {"$FFFF8000", -32768},
        {"0xffff8000", -32768},
        {"X1f", 31},
        {"4294934528", {}},
        {"$000000001", {}},
        {"12 ", {}},
        {"--1", {}},
        {"$", {}},
        {"", {}},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(TryStrToInt(text), value) << text.toStdString();
    }
}

TEST(NumberText, WritesAndReadsFloats) {
    const std::pair<double, QString> cases[] = {
        {0, "0"},
        {8.5 / 24, "0.354166666666667"},
        {5.0 / 86400, "5.78703703703704E-005"},
        {0.0001, "0.0001"},
        {0.00001, "1E-005"},
        {-1.5e20, "-1.5E020"},
        {1e15, "1E015"},
        {123456.789, "123456.789"},
        {65535, "65535"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FloatToStr(value), text);
        EXPECT_EQ(FloatToStr(TryStrToFloat(text).value()), text);
    }
    for (const QString text : {"0,5", "nan", "inf", "1e999", "--1", ""}) {
        EXPECT_FALSE(TryStrToFloat(text)) << text.toStdString();
    }
}

TEST(NumberText, ATimeJustShortOfAMinuteIsThatMinute) {
    EXPECT_EQ(TimeOf(8 * 0.0416666666666667 + 30 * 0.000694444444444), QTime(8, 30));
    EXPECT_EQ(TimeOf(0.9999999999), QTime(0, 0));
}

TEST(Components, FindsByExactClassAndMakesNamesUnique) {
    QObject window;
    QTimer first(&window);
    QTimer second(&window);
    QTimer third(&window);
    first.setObjectName("Tree1");
    second.setObjectName("tree2");

    EXPECT_EQ(FindComponentByClass(&window, QTimer::staticMetaObject, 1), &second);
    EXPECT_EQ(FindComponentByClass(&window, QObject::staticMetaObject, 1), nullptr);
    EXPECT_EQ(MakeUniqueName(third, "Tree1"), "Tree3");
    EXPECT_EQ(MakeUniqueName(third, ""), "QTimer1");
}

TEST(DataFolders, AreCreatedOrFallBackToTheFolderAbove) {
    TRecordingHost host;
    ASSERT_TRUE(QFile(GetModulesFolder() + "IO").open(QIODevice::WriteOnly));
    EXPECT_EQ(GetIOModulesFolder(), GetAppDataRoot() + "VUMO/Smoke Control/Modules/");

    host.Settings.ProjectFolder = "/no/such/folder";
    EXPECT_EQ(GetProjectFolder(), GetDocumentsFolder() + "VUMO Smoke Control/");
    EXPECT_TRUE(QDir(GetProjectFolder()).exists());
    host.Settings.ProjectFolder = GetAppFolder().chopped(1);
    EXPECT_EQ(GetProjectFolder(), host.Settings.ProjectFolder);
}

} // namespace
} // namespace vumo::editor::test
