#include "editor/model/nodes/tree_component.hpp"

#include "editor/model/classes/class_builder.hpp"

namespace vumo::editor {

const TDNodeClass& TTreeComponent::Class() {
    static const TDNodeClass description =
        TClassBuilder<TTreeComponent>("TTreeComponent")
            .Property(
                "Image", [](const TTreeComponent& node) { return node.Image.GetText(); },
                [](TTreeComponent& node, const QString& text) { node.Image.SetText(text); })
            .AsObject("TNodeImage")
            .Setting("Image", "Visual", "", {vmEditNormal})
            .Build();
    return description;
}

TImageRef TTreeComponent::GetImageIndex(const TDCtrl* ctrl) const {
    return Image.ValidNode() ? TImageRef{0, &Image} : Inherited::GetImageIndex(ctrl);
}

} // namespace vumo::editor
