#include "workbench/app/windows/main_thread_desktop.hpp"

#include <QApplication>
#include <future>
#include <utility>

#include "workbench/app/logs.hpp"
#include "workbench/app/windows/application.hpp"
#include "workbench/app/windows/window_set.hpp"

namespace vumo::studio {

MainThreadDesktop::MainThreadDesktop(std::string pages_url) : pages_url_(std::move(pages_url)) {
    prepare_environment();
}

int MainThreadDesktop::run() {
    while (wait_for_task()) {
        if (has_display()) {
            run_windows();
        } else {
            run_tasks(nullptr);
        }
    }
    run_tasks(nullptr);
    return *exit_code_;
}

bool MainThreadDesktop::open(WindowRequest request) {
    const auto built = std::make_shared<std::promise<bool>>();
    post([built, request = std::move(request)](WindowSet* windows) {
        bool opened = false;
        try {
            opened = windows != nullptr && windows->open(request);
        } catch (...) {
            // On the main thread an exception would end the process with every window.
            log_failed_task("Building the window", std::current_exception());
        }
        built->set_value(opened);
    });
    return built->get_future().get();
}

void MainThreadDesktop::close(const std::string& label) {
    post([label](WindowSet* windows) {
        if (windows != nullptr) {
            windows->close(label);
        }
    });
}

void MainThreadDesktop::quit(int exit_code) {
    const std::scoped_lock lock(mutex_);
    exit_code_ = exit_code_.value_or(exit_code);
    wake();
}

void MainThreadDesktop::post(Task task) {
    const std::scoped_lock lock(mutex_);
    if (exit_code_) {
        task(nullptr);
        return;
    }
    tasks_.push_back(std::move(task));
    wake();
}

void MainThreadDesktop::wake() {
    if (wake_event_loop_) {
        wake_event_loop_();
    }
    woken_.notify_one();
}

/// False when it is time to quit.
bool MainThreadDesktop::wait_for_task() {
    std::unique_lock lock(mutex_);
    woken_.wait(lock, [this] { return exit_code_ || !tasks_.empty(); });
    return !exit_code_;
}

void MainThreadDesktop::run_windows() {
    const auto application = create_application();
    WindowSet windows(pages_url_);
    const auto on_woken = [&] {
        run_tasks(&windows);
        if (const std::scoped_lock lock(mutex_); exit_code_) {
            QApplication::exit();
        }
    };
    {
        const std::scoped_lock lock(mutex_);
        wake_event_loop_ = [&] { QMetaObject::invokeMethod(&windows, on_woken, Qt::QueuedConnection); };
        wake();
    }
    QApplication::exec();

    const std::scoped_lock lock(mutex_);
    wake_event_loop_ = nullptr;
    // The end of the user's session ends the loop too, and Qt cannot be started twice.
    exit_code_ = exit_code_.value_or(0);
}

void MainThreadDesktop::run_tasks(WindowSet* windows) {
    std::unique_lock lock(mutex_);
    const auto tasks = std::exchange(tasks_, {});
    lock.unlock();
    for (const auto& task : tasks) {
        try {
            task(windows);
        } catch (...) {
            // As in `open`: the other tasks and every window go on.
            log_failed_task("A task of the desktop", std::current_exception());
        }
    }
}

} // namespace vumo::studio
