#include "fieldapp/app/controls/changelog/changelog_model.hpp"

#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "fieldapp/app/window/assets.hpp"

namespace vumo::field {

void ChangelogModel::start() {
    follow(app().changelogPopup);
}

QString ChangelogModel::text() {
    return assetText("changelog.md");
}

bool ChangelogModel::isPopupOpen() const {
    return app().changelogPopup.isOpen();
}

void ChangelogModel::closePopup() {
    app().changelogPopup.close();
}

} // namespace vumo::field
