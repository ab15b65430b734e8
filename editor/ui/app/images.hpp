#pragma once

#include <QIcon>

#include "editor/model/views/cell_style.hpp"

namespace vumo::editor {

/// The edge of an image in a row or a menu.
inline constexpr int ImageSize = 16;

/// An image of the folder "images", by its name without the extension.
QIcon NamedImage(const QString& name);

/// An image by the number that node classes, features and definition files use. Null for an unknown number.
QIcon CommonImage(int index);

/// The node's own picture when it has one, else the numbered image.
QIcon RowImage(const TImageRef& image);

} // namespace vumo::editor
