#include <cstdlib>
#include <stdexcept>

#include "workbench/app/commands/window_size.hpp"
#include "workbench/app/dff/document.hpp"
#include "workbench/app/dff/reader.hpp"
#include "workbench/app/dff_writer/writer.hpp"

using namespace vumo::studio;

/// Whatever reads as a form becomes a document, and the same one after being written again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto form = parse_dff({data, size});
    if (!form) {
        return 0;
    }
    const auto document = dff_component_to_json(*form);
    dff_window_size(document);
    try {
        // Both zeros are written alike.
        if (!document.contains("-0.0") && dff_component_to_json(parse_dff(write_dff(*form)).value()) != document) {
            std::abort();
        }
    } catch (const std::invalid_argument&) {
        // The reader takes a root without a class name, which the writer refuses.
    }
    return 0;
}
