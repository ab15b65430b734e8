#include <cstdlib>
#include <fstream>

#include "tests/support/temp_folder.hpp"
#include "tray/model/tagged_text.hpp"
#include "tray/model/text_storage.hpp"

/// Whatever is loaded, and can be written, is well formed again.
extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    using namespace vumo;
    static const test::TempFolder folder;
    std::ofstream(folder / "file").write(data, static_cast<std::streamsize>(size));

    driver::TStructuredData tree;
    tray::TXMLStructuredDataStorage(folder / "file", [](const std::string&) {}).Load("", "", tree);
    const auto written = tray::WriteTaggedText(*tree.FindNode(tree.GetRootNodeName()), "TOP");
    if (written && !tray::ParseTaggedText(*written)) {
        std::abort();
    }
    return 0;
}
