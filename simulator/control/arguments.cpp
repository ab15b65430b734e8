#include "simulator/control/arguments.hpp"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/text.hpp"
#include "simulator/written.hpp"

namespace vumo::sim {
namespace {

[[noreturn]] void refuse(std::string_view what, std::string_view found) {
    throw std::invalid_argument{fmt::format("expected {}, not \"{}\"", what, found)};
}

} // namespace

Arguments::Arguments(Simulator& simulator, std::string_view line)
    : simulator_(simulator), words_(platform::split(platform::trim(line), ' ')) {
    std::erase(words_, "");
}

std::string_view Arguments::word(std::string_view what) {
    if (at_end()) {
        throw std::invalid_argument{fmt::format("expected {}", what)};
    }
    return words_[next_++];
}

Word Arguments::number(std::string_view what) {
    const auto text = word(what);
    const auto number = written_word(text);
    if (!number) {
        refuse(what, text);
    }
    return *number;
}

std::size_t Arguments::choice(std::initializer_list<std::string_view> choices) {
    const std::string what = fmt::format("one of {}", fmt::join(choices, ", "));
    const auto text = word(what);
    const auto* found = std::ranges::find(choices, text);
    if (found == choices.end()) {
        refuse(what, text);
    }
    return found - choices.begin();
}

Location Arguments::location() {
    const MemType memory = choice({"ram", "eeprom"}) == 0 ? MemType::Ram : MemType::Eeprom;
    return {memory, number("a parameter")};
}

UnitHandle Arguments::unit() {
    const auto text = word("a unit");
    if (text == "central") {
        return simulator_.central();
    }
    if (!text.starts_with('@')) {
        return simulator_.module(text);
    }
    const auto modules = simulator_.modules();
    const auto number = written_word(text.substr(1));
    if (!number || *number == 0 || *number > modules.size()) {
        refuse(fmt::format("@1 to @{}", modules.size()), text);
    }
    return modules[*number - 1];
}

void Arguments::finish() const {
    if (!at_end()) {
        refuse("nothing more", words_[next_]);
    }
}

} // namespace vumo::sim
