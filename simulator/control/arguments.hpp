#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "simulator/simulator.hpp"

namespace vumo::sim {

/// The words of a control command, taken one after another. A missing or wrong one throws `std::invalid_argument`.
class Arguments {
public:
    Arguments(Simulator& simulator, std::string_view line);

    [[nodiscard]] bool at_end() const { return next_ == words_.size(); }

    std::string_view word(std::string_view what);
    Word number(std::string_view what);
    Word number_or(Word fallback, std::string_view what) { return at_end() ? fallback : number(what); }
    Duration milliseconds() { return std::chrono::milliseconds{number("a number of milliseconds")}; }

    /// The position of the next word among `choices`.
    std::size_t choice(std::initializer_list<std::string_view> choices);
    /// "on" when nothing follows.
    bool on_or_off() { return at_end() || choice({"off", "on"}) == 1; }

    /// A memory and a parameter.
    Location location();

    /// "central", an address, or "@" and a module's number in the list.
    UnitHandle unit();

    /// Refuses words that are left over. It comes before a command has any effect.
    void finish() const;

private:
    Simulator& simulator_;
    std::vector<std::string_view> words_;
    std::size_t next_ = 0;
};

} // namespace vumo::sim
