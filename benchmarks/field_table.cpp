// What Field Manager's module table costs to fill, and to scroll while all of its modules are being read.

#include <QCoreApplication>
#include <QWheelEvent>
#include <algorithm>
#include <ctime>

#include <unistd.h>

#include "benchmarks/figure.hpp"
#include "fieldapp/app/tests/support/scripted_app.hpp"
#include "fieldapp/app/tests/support/window_driver.hpp"
#include "tests/support/private_home.hpp"

using namespace std::chrono_literals;
using namespace vumo;
using namespace vumo::field;

namespace {

constexpr int stations_per_group = 63;
constexpr auto frame_time = 16ms;
constexpr int frames_per_second = 60;
constexpr int frames = 5 * frames_per_second;
constexpr int readings_per_second = 4 * stations_per_group;

double thread_seconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

std::vector<SearchResultId> find_modules(ScriptedApp& app, int groups) {
    std::vector<SearchResult> modules;
    for (int group = 0; group < groups; ++group) {
        for (int station = 1; station <= stations_per_group; ++station) {
            modules.emplace_back(foundModule({group, station}, KnownDeviceType::qx3));
        }
    }
    return app.search(modules);
}

/// Changes every parameter and every flag of the module.
void read_module(ScriptedApp& app, SearchResultId id, int round) {
    const auto& send = app.workers.busWorkers.back().replyPort;
    for (const auto field : availableParamFields) {
        send(ReadParameterFieldResponse{id, field, std::to_string(round + 10)});
    }
    StatusBits bits;
    for (const auto bit : statusBitReadOrder) {
        bits[bit] = (round + std::to_underlying(bit)) % 2 == 0;
    }
    send(StatusBitUpdateResponse{id, bits});
}

/// The UI thread's time for each frame, in ascending order. Every frame scrolls by a notch of the wheel.
std::vector<double> scroll_while_reading(ScriptedApp& app, WindowDriver& ui, const std::vector<SearchResultId>& ids) {
    const QPointF point = WindowDriver::centerOf(ui.item("moduleList"));
    std::vector<double> costs;
    int readings = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const double start = thread_seconds();
        app.clock.advance(frame_time);
        for (; readings < (frame + 1) * readings_per_second / frames_per_second; ++readings) {
            read_module(app, ids[static_cast<std::size_t>(readings) % ids.size()], readings / readings_per_second);
        }
        const int angle = frame / frames_per_second % 2 == 0 ? 120 : -120;
        QWheelEvent turn(point, ui.window.mapToGlobal(point), {}, {0, angle}, {}, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&ui.window, &turn);
        ui.settle();
        // A running event loop would do this by itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        costs.push_back(thread_seconds() - start);
    }
    std::ranges::sort(costs);
    return costs;
}

} // namespace

int main() {
    const test::PrivateHome home;
    // As on a graphics card. Without one, Qt would count drawing in software as the UI thread's work.
    qputenv("QSG_RENDER_LOOP", "threaded");
    const WithDisplay display;
    ScriptedApp app;
    WindowDriver ui(app.states);
    app.connect();
    app.receive(CentralUnitInfoResponse{{.type = KnownDeviceType::vr2, .vr2Config = Vr2Config()}});
    for (const auto field : availableParamFields) {
        app.controller.setParameterField(field, true);
    }
    app.states.searchBar.setIsMinimized(true);
    app.states.navigation.navigateTo(Screen::search);

    for (const int groups : {4, 64}) {
        const double start = thread_seconds();
        const auto ids = find_modules(app, groups);
        const double cost_per_row = (thread_seconds() - start) / static_cast<double>(ids.size());
        const auto name = "Field Manager: table of " + std::to_string(ids.size()) + " modules, ";
        bench::report({.name = name + "UI thread per added row",
                       .measured = cost_per_row,
                       .reference = std::chrono::duration<double>(frame_time).count()});
        const auto costs = scroll_while_reading(app, ui, ids);
        bench::report({.name = name + "UI thread per scrolled frame (95th percentile)",
                       .measured = costs[costs.size() * 95 / 100],
                       .reference = std::chrono::duration<double>(frame_time).count()});
    }
    bench::report({.name = "Field Manager: memory with that table",
                   .unit = bench::Unit::Bytes,
                   .measured = bench::resident_bytes(getpid()),
                   .reference = 300e6});
}
