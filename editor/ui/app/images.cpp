#include "editor/ui/app/images.hpp"

#include <QHash>
#include <QImage>
#include <QPixmap>

#include "editor/model/nodes/node_image.hpp"

namespace vumo::editor {
namespace {

/// Projects and definition files store these numbers.
constexpr std::pair<int, const char*> NumberedImages[] = {
    {32, "project"},
    {33, "central_unit"},
    {35, "fire_cell"},
    {36, "damper_module"},
    {37, "damper_placeholder"},
    {38, "detector_placeholder"},
    {39, "alarm_output"},
    {42, "module"},
    {44, "alarm_input"},
    {45, "test_input"},
    {46, "error_input"},
    {48, "test_output"},
    {49, "error_output"},
    {51, "damper_input"},
    {52, "damper_output"},
    {53, "reset_input"},
    {54, "service_output"},
    {55, "communication_output"},
    {57, "input_bit"},
    {58, "output_bit"},
    {59, "smoke_control"},
    {60, "folder"},
    {62, "communication_input"},
    {64, "service_input"},
    {65, "reset_output"},
    {70, "damper"},
    {71, "detector"},
    {72, "unassigned"},
    {73, "or_bit"},
    {74, "and_bit"},
    {77, "output_word"},
    {78, "input_word"},
    {79, "analog_input"},
    {80, "analog_output"},
    {81, "set_position"},
    {82, "get_position"},
    {86, "functions"},
    {87, "and_word"},
    {90, "or_word"},
};

} // namespace

QIcon NamedImage(const QString& name) {
    // An icon keeps what it has rendered, so each is made once.
    static QHash<QString, QIcon> loaded;
    QIcon& icon = loaded[name];
    if (icon.isNull()) {
        icon = QIcon(":/editor/" + name + ".svg");
    }
    return icon;
}

QIcon CommonImage(int index) {
    for (const auto& [number, name] : NumberedImages) {
        if (number == index) {
            return NamedImage(name);
        }
    }
    return {};
}

QIcon RowImage(const TImageRef& image) {
    if (!image.Picture) {
        return CommonImage(image.Index);
    }
    const TPicture& picture = image.Picture->GetPicture();
    const QImage pixels(reinterpret_cast<const uchar*>(picture.Pixels.data()), picture.Width, picture.Height,
                        QImage::Format_ARGB32);
    return QPixmap::fromImage(pixels.copy());
}

} // namespace vumo::editor
