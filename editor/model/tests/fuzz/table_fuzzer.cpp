#include <cstdlib>

#include "editor/model/tables/table_text.hpp"

using namespace vumo::editor;

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const QByteArray bytes(data, static_cast<qsizetype>(size));
    for (const QChar separator : {TabSeparator, CommaSeparator}) {
        ReadTable(bytes, separator, true);

        // Behind a first field that is neither empty nor a byte-order mark, whatever was read is written back whole.
        TTableRows rows = ReadTable("x\n" + bytes, separator, false);
        for (QStringList& row : rows) {
            row.prepend("x");
        }
        if (ReadTable(WriteTable(rows, separator, true), separator, false) != rows) {
            std::abort();
        }
    }
    return 0;
}
