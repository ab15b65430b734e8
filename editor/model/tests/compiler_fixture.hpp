#pragma once

#include <gmock/gmock.h>

#include "editor/model/image/cfg_data.hpp"
#include "editor/model/points/functions.hpp"
#include "editor/model/points/local_points.hpp"
#include "editor/model/support/files.hpp"
#include "editor/model/tests/project_fixture.hpp"
#include "editor/model/tests/recording_windows.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::editor::test {

/// A new project with a folder for its files. Each compilation starts a new log.
class Compiler : public Project {
protected:
    void TearDown() override {}

    /// Generates the image in memory.
    void Generate() {
        image = {};
        messages.clear();
        listing.clear();
        host.ClearLog();
        unit.GenerateConfiguration(image, messages, listing);
    }

    bool Check() {
        checkWindow = {};
        return project.Control().CheckAndCompile({File(".qxp"), "Site.qxp"}, checkWindow);
    }

    QString File(const QString& extension) const { return (folder / "Site").c_str() + extension; }

    /// "DA01 0007"
    QString WordsAt(int offset, int count) const { return WordsText(image.RawImage().mid(offset, 2 * count)); }

    /// The first words of each item with that description. Logic items have none.
    QStringList Items(const QString& description, int count = 16) const {
        QStringList items;
        for (const auto& item : image.Items) {
            if (item->Description == description) {
                items += WordsText(item->Data.left(2 * count));
            }
        }
        return items;
    }

    /// A module with all its parts in use.
    TDamperModule& AddDampers(TFireCell& cell) {
        TDamperModule& module = project.AddDamperModule(cell);
        for (TVUMO_IDComponent* part : module.AllOfType<TVUMO_IDComponent>()) {
            part->SetEnabled(true);
        }
        return module;
    }

    /// Gives the point that function, if any, and links it to the targets.
    template <class Point>
    static Point& Wire(Point& point, const QString& function, const std::vector<TDNode*>& targets = {}) {
        point.Action->SetTargetID(function);
        for (TDNode* target : targets) {
            CreateNode<TReference>(point).SetTarget(target);
        }
        return point;
    }

    TVUMO_Bit& Bit(const TDNode& module, const QString& name) { return Named<TVUMO_Bit>(name, &module); }

    TQX_VR2& unit = project.Unit();
    const vumo::test::TempFolder folder;
    TCfgDataList image;
    QStringList messages;
    QStringList listing;
    TRecordingCheckWindow checkWindow;

private:
    static QString WordsText(const QByteArray& bytes) {
        QStringList words;
        for (qsizetype at = 0; at < bytes.size(); at += 2) {
            words += bytes.mid(at, 2).toHex().toUpper();
        }
        return words.join(u' ');
    }
};

} // namespace vumo::editor::test
