#include "editor/model/host.hpp"
#include "editor/model/image/cfg_data.hpp"
#include "editor/model/logic/logic_tree.hpp"
#include "editor/model/points/bit_points.hpp"
#include "editor/model/support/bit_fields.hpp"

// The logic tree in the image and in the listing. The items lie in pre-order; the shape of the tree is in their
// words 1 and 2.
namespace vumo::editor {
namespace {

enum TItemWord { iwType, iwSize, iwNextSibling, iwFlags, iwCacheIndex };
enum TAccessWord { awMask = 5, awFailState };
enum TEntryWord { ewGroup = 5, ewStation, ewParameter, ewErrorParameter, ewErrorMask };

/// In the size word.
constexpr int HasChildren = 0x8000;

enum TItemFlag {
    ifInvert = 0x01,
    ifUseFailState = 0x02,
    ifCallDAP = 0x04,
    ifCompleteBooleanEvaluation = 0x08,
    ifTriggerOn = 0x10,
};

constexpr int ByteTwice(int value) {
    return value << 8 | value;
}

int GetItemSize(const TRun& node) {
    switch (node.Family()) {
    case TRunFamily::Group:
        return 6;
    case TRunFamily::Operation:
        return 8;
    case TRunFamily::CacheEntry:
        return 20;
    default:
        return 14;
    }
}

int GetTotalSize(const TRun& node) {
    int size = GetItemSize(node);
    for (const TRun& child : node.Children) {
        size += GetTotalSize(child);
    }
    return size;
}

int FlagsOf(const TRun& node) {
    using enum TRunKind;
    const bool combinesBits =
        node.Kind == Or || node.Kind == And || node.Kind == VumoOutputBitOr || node.Kind == VumoOutputBitAnd;
    const bool triggers = node.Kind == VumoInputBit && node.IO->EnableMode == emOn;
    return (node.Inverted ? ifInvert : 0) | (node.UseFailState ? ifUseFailState : 0) | (node.CallDAP ? ifCallDAP : 0) |
           (combinesBits && Options().CompleteBooleanEvaluation ? ifCompleteBooleanEvaluation : 0) |
           (triggers ? ifTriggerOn : 0);
}

std::unique_ptr<TCfgData> ItemOf(const TRun& node, bool isLast) {
    auto item = std::make_unique<TCfgData>(QString(), GetItemSize(node));
    item->SetWord(iwType, ByteTwice(std::to_underlying(node.Kind)));
    item->SetWord(iwSize, item->Size() | (node.Children.empty() ? 0 : HasChildren));
    item->SetWord(iwNextSibling, isLast ? 0 : GetTotalSize(node));
    if (node.Family() != TRunFamily::Group) {
        item->SetWord(iwFlags, FlagsOf(node));
    }
    if (node.IsBitAccess() || node.IsWordAccess()) {
        item->SetWord(iwCacheIndex, node.CacheIndex);
        item->SetWord(awMask, node.BitMask);
        item->SetWord(awFailState, node.FailState);
    } else if (node.Family() == TRunFamily::CacheEntry) {
        item->SetWord(iwCacheIndex, node.CacheIndex);
        item->SetWord(ewGroup, node.Address.Group);
        item->SetWord(ewStation, node.Address.Station);
        item->SetWord(ewParameter, node.Address.Parameter);
        item->SetWord(ewErrorParameter, node.ErrorParameter);
        item->SetWord(ewErrorMask, node.ErrorMask);
    }
    return item;
}

void WriteItems(const TRun& node, bool isLast, TCfgDataList& list) {
    list.Add(ItemOf(node, isLast));
    for (const TRun& child : node.Children) {
        WriteItems(child, &child == &node.Children.back(), list);
    }
}

/// Empty for a node that has no parameter.
QString GetListProperties(const TRun& node) {
    if (node.Family() == TRunFamily::Group || node.Family() == TRunFamily::Operation) {
        return {};
    }
    QString text = QString::asprintf("CacheIndex %d VUMO Module %d.%d%s Par ", node.CacheIndex, node.Address.Group,
                                     node.Address.Station, node.Inverted ? " Inverted" : "") +
                   FormatParameterNumber(node.Address.Parameter);
    if (node.IsBitAccess()) {
        text += QString::asprintf(".%d", node.BitNumber);
    } else if (node.IsWordAccess() && node.BitMask != WholeWord) {
        text += QString::asprintf(" Bitmask %X", node.BitMask);
    }
    if (node.UseFailState) {
        text += QString::asprintf(" FailState %d", node.FailState);
    }
    return text;
}

/// `branch` goes in front of the node's name, and `indent` in front of all that follows in its subtree.
void ListNode(const TRun& node, bool isLast, const QString& branch, const QString& indent, int& offset,
              QStringList& lines) {
    const auto item = ItemOf(node, isLast);
    lines += branch + node.GetListName();
    if (const QString properties = GetListProperties(node); !properties.isEmpty()) {
        lines += indent + properties;
    }
    lines += indent + QString::asprintf("$%04X (%02d)  $", offset, item->Size()) + BytesText(item->Data);
    lines += node.Children.empty() ? indent : indent + " |  ";
    offset += item->Size();
    for (const TRun& child : node.Children) {
        const bool childIsLast = &child == &node.Children.back();
        ListNode(child, childIsLast, indent + " +- ", indent + (childIsLast ? "    " : " |  "), offset, lines);
    }
}

} // namespace

void TRun::WriteCfg(TCfgDataList& list) const {
    WriteItems(*this, true, list);
}

void TRun::List(QStringList& lines, int offset) const {
    ListNode(*this, true, {}, {}, offset, lines);
}

} // namespace vumo::editor
