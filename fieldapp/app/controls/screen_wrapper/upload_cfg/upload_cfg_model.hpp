#pragma once

#include <QUrl>

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// Collects a configuration script and its target for the workbench's uploader. The choices outlast a closing.
class UploadCfgModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(bool isUploading READ isUploading NOTIFY changed)
    Q_PROPERTY(Target target MEMBER target_ NOTIFY changed)
    /// Of the module; -1 for none.
    Q_PROPERTY(int groupAddress MEMBER groupAddress_ NOTIFY changed)
    Q_PROPERTY(int stationAddress MEMBER stationAddress_ NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(bool canUpload READ canUpload NOTIFY changed)

public:
    enum Target { NoTarget, CentralUnit, Module };
    Q_ENUM(Target)

    bool isShown() const;
    bool isUploading() const;
    QString fileName() const { return selectedFile_.fileName(); }
    bool canUpload() const;

    /// A file that has no path on this computer is ignored.
    Q_INVOKABLE void selectFile(const QUrl& file);
    Q_INVOKABLE void upload();
    Q_INVOKABLE void close();

private:
    void start() override;

    QUrl selectedFile_;
    Target target_ = NoTarget;
    int groupAddress_ = -1;
    int stationAddress_ = -1;
};

} // namespace vumo::field
