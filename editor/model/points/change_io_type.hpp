#pragma once

#include "editor/model/points/io_point.hpp"

// Turning a bidirectional point round. The direction is the point's class, so the node is replaced.
namespace vumo::editor {

/// These add the menu entry, with the image of the class, when the point is bidirectional.
void OfferUseAsInput(const TIO& point, const TDNodeClass& inputType, TFeatureList& list);
void OfferUseAsOutput(const TIO& point, const TDNodeClass& outputType, TFeatureList& list);

/// Handles the actions of those entries; false for any other. The point is replaced after the action has returned.
bool PerformIoTypeChange(TIO& point, const QString& actionName, const TDNodeClass& inputType,
                         const TDNodeClass& outputType);

} // namespace vumo::editor
