#include "fieldapp/app/controls/screen_wrapper/upload_cfg/upload_cfg_model.hpp"

#include "fieldapp/app/input/text_validators.hpp"
#include "fieldapp/app/state_management/global_state_provider.hpp"

namespace vumo::field {

void UploadCfgModel::start() {
    follow(app().uploadCfg);
    followVumoState();
}

bool UploadCfgModel::isShown() const {
    return isUploading() || app().uploadCfg.isOpen();
}

bool UploadCfgModel::isUploading() const {
    return state().isUploadingCfg();
}

bool UploadCfgModel::canUpload() const {
    if (state().isBlocked() || selectedFile_.isEmpty()) {
        return false;
    }
    return target_ == CentralUnit || (target_ == Module && getAddressError(groupAddress_, stationAddress_).isEmpty());
}

void UploadCfgModel::selectFile(const QUrl& file) {
    if (file.isLocalFile()) {
        selectedFile_ = file;
        emit changed();
    }
}

void UploadCfgModel::upload() {
    if (!canUpload()) {
        return;
    }
    const auto unit = target_ == Module ? UnitTarget(Address{groupAddress_, stationAddress_}) : CurrentCentralUnit{};
    controller().uploadCfg(selectedFile_.toLocalFile().toStdString(), unit);
    close();
}

void UploadCfgModel::close() {
    app().uploadCfg.close();
}

} // namespace vumo::field
