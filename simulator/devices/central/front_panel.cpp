#include "simulator/devices/central/front_panel.hpp"

#include <algorithm>

#include <fmt/core.h>

namespace vumo::sim {
namespace {

constexpr std::array titles{"STATUS", "MODULES", "COMMANDS", "HELP", "ABOUT"};
constexpr int page_count = titles.size();
constexpr int list_rows = Display::row_count - 1;

int wrapped(int index, int count) {
    return (index % count + count) % count;
}

std::string counted(const char* label, int count) {
    return fmt::format("{:<13}{:>3}", label, count);
}

} // namespace

std::vector<std::string> FrontPanel::lines(const PanelFacts& facts) const {
    switch (page_) {
    case Page::Status:
        return {counted("Fire alarms", facts.counts.fire), counted("Silent", facts.counts.silent),
                counted("Damper errors", facts.counts.damper_errors), counted("Service", facts.counts.service),
                counted("Testing", facts.counts.testing)};
    case Page::Modules:
        return facts.modules.empty() ? std::vector<std::string>{"None"} : facts.modules;
    case Page::Commands:
        return {"Function test", "Reset detectors", facts.closing_all ? "Open dampers" : "Close dampers"};
    case Page::Help:
        return {"<> Turn page", "F2 Commands", "C  Status/About"};
    case Page::About:
        break;
    }
    return facts.about;
}

std::optional<PanelCommand> FrontPanel::press(Key key, const PanelFacts& facts) {
    switch (key) {
    case Key::Up:
    case Key::Down:
        line_ = wrapped(line_ + (key == Key::Up ? -1 : 1), static_cast<int>(lines(facts).size()));
        break;
    case Key::Left:
    case Key::Right:
        turn(key == Key::Left ? -1 : 1);
        break;
    case Key::F1:
        open(Page::Help);
        break;
    case Key::F2:
        open(Page::Commands);
        break;
    case Key::Cancel:
        open(page_ == Page::Status ? Page::About : Page::Status);
        break;
    case Key::Enter:
        if (page_ == Page::Commands) {
            const auto command = static_cast<PanelCommand>(line_);
            open(Page::Status);
            return command;
        }
        open(page_ == Page::Status ? Page::Modules : Page::Status);
        break;
    }
    return std::nullopt;
}

void FrontPanel::open(Page page) {
    page_ = page;
    line_ = 0;
}

void FrontPanel::turn(int pages) {
    open(static_cast<Page>(wrapped(static_cast<int>(page_) + pages, page_count)));
}

Display FrontPanel::display(const PanelFacts& facts) const {
    const auto list = lines(facts);
    const int count = static_cast<int>(list.size());
    // The list of modules may have shrunk under the cursor.
    const int line = std::min(line_, count - 1);
    const int top = std::max(0, line - (list_rows - 1));
    const int page = static_cast<int>(page_);

    Display display{.cursor_row = 1 + line - top};
    display.rows[0] = fmt::format("{:<14}{}/{}", titles[page], page + 1, page_count);
    for (int row = 0; row < list_rows && top + row < count; ++row) {
        display.rows[1 + row] = (top + row == line ? ">" : " ") + list[top + row];
    }
    return display;
}

} // namespace vumo::sim
