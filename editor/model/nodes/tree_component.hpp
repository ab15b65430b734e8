#pragma once

#include "editor/model/nodes/node_image.hpp"
#include "editor/model/tree/node.hpp"

namespace vumo::editor {

/// A node that can show a picture of its own in place of its class's image.
class TTreeComponent : public TDNode {
    VUMO_NODE_CLASS(TDNode)

    TNodeImage Image;

    TImageRef GetImageIndex(const TDCtrl* ctrl) const override;
};

} // namespace vumo::editor
