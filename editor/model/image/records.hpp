#pragma once

#include <map>

#include "bus/central_image.hpp"
#include "editor/model/control/modules.hpp"
#include "editor/model/image/cfg_data.hpp"

// The records that the central unit's firmware acts on by itself. Word 0 of each holds its kind in the high byte and
// its fire cell's number in the low byte.
namespace vumo::editor {

class TFireCell;
class TQX_VR2;

enum TRecordWord { rwKind = 0, rwAddress = bus::central_image::address_word, rwName = 8 };

/// The number that each cell has in the image. It is the cell's own unless that is missing or taken.
using TFireCellNumbers = std::map<const TFireCell*, int>;

/// Group in the high byte, station in the low. Throws EModelError when they do not fit.
int AddressWord(TModuleAddress address);

/// For each fire cell: a record for each damper module, then one for the function test.
TFireCellNumbers WriteFireCells(const TQX_VR2& unit, TCfgDataList& list, QStringList& messages);

/// A block for each link from a point with one of the firmware's functions to a fire cell or to the whole system.
/// Such a point is marked as handled, so that the user logic leaves it out.
void WriteIoFunctions(const TQX_VR2& unit, const TFireCellNumbers& numbers, TCfgDataList& list, QStringList& messages);

} // namespace vumo::editor
