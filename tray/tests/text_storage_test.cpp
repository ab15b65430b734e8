#include <gmock/gmock.h>

#include "tests/support/temp_folder.hpp"
#include "tray/model/text_storage.hpp"

namespace vumo::tray {
namespace {

using driver::TStructuredData;

class TextStorage : public testing::Test {
protected:
    TXMLStructuredDataStorage Storage(std::string_view name) {
        return {folder / name, [this](const std::string& problem) { problems.push_back(problem); }};
    }

    const test::TempFolder folder;
    std::vector<std::string> problems;
    TStructuredData tree;
};

TEST_F(TextStorage, ATreeRoundTrips) {
    tree.WriteString("Title", "a \"b\" & c");
    tree.WriteString(R"(Node\Node\Empty)", "");
    tree.WriteString(R"(Node\Node\Path)", "<a>/b");

    ASSERT_TRUE(Storage("tools.old.xml").Save("", "", tree));

    EXPECT_EQ(test::contents_of(folder / "tools.old.xml"), R"(<TOOLS>
  <Title>a "b" & c</Title>
  <Node>
    <Node Empty="" Path="<a>/b"/>
  </Node>
</TOOLS>

)");
    TStructuredData loaded;
    ASSERT_TRUE(Storage("tools.old.xml").Load("Tools", "", loaded));
    EXPECT_TRUE(loaded.FindNode("")->Compare(*tree.FindNode("")));
}

TEST_F(TextStorage, WhatWouldNotReadBackIsNotSaved) {
    tree.WriteString(R"(Key\Arg)", "\"quoted\"");

    EXPECT_FALSE(Storage("file").Save("", "Key", tree));
    EXPECT_FALSE(std::filesystem::exists(folder / "file"));
}

TEST_F(TextStorage, ABrokenFileLoadsNothing) {
    std::string deep;
    for (int level = 0; level < 100'000; ++level) {
        deep += "<a>";
    }
    for (const auto& text :
         {std::string(R"(<a x="1"><b>)"), std::string(R"(<a x="1/>)"), std::string("<a></b>"), deep}) {
        folder.write("file", text);
        EXPECT_FALSE(Storage("file").Load("", "", tree));
    }
    EXPECT_FALSE(Storage("missing").Load("", "", tree));
    EXPECT_FALSE(tree.IsBranch(""));
}

TEST_F(TextStorage, IncludesAreCopiedAndCyclesRefused) {
    folder.write("main", R"(<M><A><i Class="include" Source="parts/common"/></A>
                               <B><i Class="Include" Source="parts/common"/><i Class="Include"/></B>
                               <i Class="Include" Source="gone"/></M>)");
    folder.write("parts/common",
                 R"(<C Leaf="not a branch"><Port Rate=" 4800 "/><i Class="Include" Source="../main"/></C>)");

    ASSERT_TRUE(Storage("main").Load("", "Top", tree));
    tree.DeleteKey(R"(Top\M\A)");

    EXPECT_EQ(tree.ReadString(R"(Top\M\B\Port\Rate)"), "4800");
    EXPECT_FALSE(tree.KeyExists(R"(Top\M\B\Leaf)"));
    EXPECT_THAT(problems, testing::ElementsAre("Include file includes itself: ../main", "Include file tag error",
                                               "Include file not found: gone"));
}

} // namespace
} // namespace vumo::tray
