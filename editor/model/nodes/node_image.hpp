#pragma once

#include <QString>

#include "editor/model/host.hpp"

namespace vumo::editor {

/// A node's own picture, and the name of the file that it came from.
class TNodeImage {
public:
    static constexpr int Size = 16;

    /// False for a missing file, and with a log entry for one that is no picture. Nothing changes then.
    bool LoadFromFile(const QString& fileName);

    bool ValidNode() const { return !FPicture.Pixels.empty(); }
    /// Size × Size, with the colour of the bottom-left pixel made transparent.
    const TPicture& GetPicture() const { return FPicture; }

    QString GetIdentifier() const;
    void SetIdentifier(const QString& value);
    /// A unique name that encodes the identifier.
    const QString& GetID() const { return FName; }

    /// The form in documents: the name, ":" and the pixels in Base64. Empty for an empty image.
    QString GetText() const;
    /// Throws EConvertError.
    void SetText(const QString& text);

private:
    QString FName;
    TPicture FPicture;
};

} // namespace vumo::editor
