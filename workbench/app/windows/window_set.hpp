#pragma once

#include <QObject>
#include <QUrl>
#include <map>

#include "workbench/app/commands/desktop.hpp"
#include "workbench/app/windows/web_profile.hpp"

namespace vumo::studio {

class PageWindow;

/// The open windows by their labels. It owns them, and the profile that must outlive them.
class WindowSet final : public QObject {
public:
    explicit WindowSet(const std::string& pages_url);
    ~WindowSet() override;

    bool open(const WindowRequest& request);
    void close(const std::string& label);

private:
    QUrl pages_url_;
    WebProfile profile_;
    std::map<std::string, PageWindow*> windows_;
};

} // namespace vumo::studio
