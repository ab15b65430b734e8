#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include <boost/crc.hpp>

#include "bus/central_image.hpp"
#include "editor/model/classes/node_class.hpp"
#include "editor/model/classes/property_text.hpp"
#include "editor/model/document/element_printer.hpp"
#include "editor/model/image/problems.hpp"
#include "editor/model/nodes/folder.hpp"
#include "editor/model/points/local_points.hpp"
#include "editor/model/smoke/id_components.hpp"
#include "editor/model/support/text/text.hpp"
#include "editor/model/tests/compiler_fixture.hpp"
#include "editor/model/views/property_grid.hpp"

// Projects made by a seeded sequence of what a user can do: menu entries, drops under the owners that accept them,
// links, and property values at the edges of their ranges. A failure names its seed.
namespace vumo::editor::test {
namespace {

namespace layout = bus::central_image;

constexpr int FunctionTestKind = 0xFE;
/// The mode word of a fire cell's test record.
constexpr int DayBits = 0x7F;
constexpr int StartedByInput = 0x80;

/// The seeds to try: `SEED` (the first, 1 unless given) and `RUNS` (how many, 40 unless given) choose others.
unsigned FromEnvironment(const char* name, unsigned otherwise) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? static_cast<unsigned>(std::stoul(text)) : otherwise;
}
const unsigned FirstSeed = FromEnvironment("SEED", 1);
const unsigned Seeds = FromEnvironment("RUNS", 40);
/// Each step may add a module or a cell with all its parts.
constexpr int EditSteps = 12;

/// Texts that a value can be given, as a document or the inspector gives it.
const QStringList Integers{"0",   "1",   "-1",    "2147483647", "-2147483648", "7",   "16",   "17",
                           "255", "256", "65535", "65536",      "99",          "100", "$FFFF"};
const QStringList Floats{"0", "-1", "0.5", "0.999999999999", "1E-5", "4.9E-324", "1E308", "-1E308", "2958465.99999"};
const QStringList Texts{"",
                        "x",
                        QString(300, u'W'),
                        "Sixteen letters!",
                        " blanks around ",
                        R"(<&>"' ]]> &amp;)",
                        "tab\there, line\r\nbreak\nand\rreturn",
                        QString::fromUtf8("Spjäll € 😀 Ωmega"),
                        "Fire Cell 12",
                        "007",
                        "0000",
                        "9999",
                        "12A4"};
/// What a document cannot hold: it keeps a "?" in place of each.
const QString ForbiddenText = QStringView(u"read\u0001from\u000Ba unit\u001F").toString();

/// Classes that a user can drop on an owner that accepts them.
const std::vector<const TDNodeClass*>& DroppedClasses() {
    static const std::vector<const TDNodeClass*> classes{
        &TFolder::Class(),         &TDamperID::Class(),           &TSmokeDetectorID::Class(), &TDamper::Class(),
        &TSmokeDetector::Class(),  &TCustomDamperModule::Class(), &TVUMO_InputBit::Class(),   &TVUMO_OutputBit::Class(),
        &TVUMO_InputWord::Class(), &TVUMO_OutputWord::Class(),    &TFireCell::Class()};
    return classes;
}

class TProjectGenerator {
public:
    /// Gives edge values to one node in `oneNodeIn`.
    TProjectGenerator(TSampleProject& project, TRecordingView& view, unsigned seed, int oneNodeIn,
                      const QStringList& texts)
        : FProject(project), FView(view), FRandom(seed), FOneNodeIn(oneNodeIn), FTexts(texts) {}

    void Generate() {
        for (int step = 0; step < EditSteps; ++step) {
            Chance(4) ? Drop() : ChooseAddEntry();
        }
        Link();
        for (TDNode* node : FProject.Root().AllOfType<TDNode>()) {
            if (!node->Is<TReference>() && Chance(FOneNodeIn)) {
                GiveEdgeValues(*node);
            }
        }
    }

private:
    bool Chance(int oneIn) { return std::uniform_int_distribution(1, oneIn)(FRandom) == 1; }

    std::size_t PickIndex(std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size - 1)(FRandom); }

    template <class List>
    const auto& Pick(const List& list) {
        return list[PickIndex(std::size(list))];
    }

    /// The entries of a node's menu that add something below it.
    QStringList AddEntries(TDNode& node) {
        TFeatureList features;
        FView.Show(node).GetFeatures(features, {});
        QStringList captions;
        for (const auto& feature : features) {
            if (feature->MenuCategory == mcAdd && feature->Enabled) {
                captions += feature->VisibleName;
            }
        }
        return captions;
    }

    /// The entry first and then one of its owners, so that an entry that few nodes offer, such as a damper module,
    /// comes as often as one that every folder offers.
    void ChooseAddEntry() {
        std::map<QString, std::vector<TDNode*>> owners;
        for (TDNode* node : FProject.Root().AllOfType<TDNode>()) {
            if (!node->Is<TIO>() && !node->Is<TFunction>()) {
                for (const QString& entry : AddEntries(*node)) {
                    owners[entry].push_back(node);
                }
            }
        }
        const auto& [entry, offering] =
            *std::next(owners.begin(), static_cast<std::ptrdiff_t>(PickIndex(owners.size())));
        FView.Choose(*Pick(offering), entry);
    }

    /// The class first, and then an owner that takes it.
    void Drop() {
        const TDNodeClass& type = *Pick(DroppedClasses());
        std::vector<TDNode*> owners;
        for (TDNode* node : FProject.Root().AllOfType<TDNode>()) {
            if (node->SubComponentSupported(nullptr, type)) {
                owners.push_back(node);
            }
        }
        if (!owners.empty()) {
            TDNode& owner = *Pick(owners);
            const auto step = owner.BeginModify(true, "Drop");
            CreateNode(type, owner)->AfterLoad();
        }
    }

    /// Points take functions and serve cells or the whole system, as the user drops them.
    void Link() {
        const auto functions = FProject.Root().AllOfType<TFunction>();
        std::vector<TDNode*> targets{&FProject.Control()};
        for (TFireCell* cell : FProject.Root().AllOfType<TFireCell>()) {
            targets.push_back(cell);
        }
        for (TVUMO_Bit* point : FProject.Root().AllOfType<TVUMO_Bit>()) {
            if (!Chance(3)) {
                continue;
            }
            point->Action->SetTargetID(Pick(functions)->GetName());
            for (int link = std::uniform_int_distribution(0, 2)(FRandom); link > 0; --link) {
                CreateNode<TReference>(*point).SetTarget(Pick(targets));
            }
        }
    }

    void GiveEdgeValues(TDNode& node) {
        for (const TrtProperty& property : node.ClassType().Properties()) {
            if (property.Stored && property.Kind != tkObject && !KeptByTheEditor(node, property) && Chance(2)) {
                GiveEdgeValue(node, property);
            }
        }
    }

    /// The editor places the points of the central unit's own memory.
    static bool KeptByTheEditor(const TDNode& node, const TrtProperty& property) {
        return property.Name == u"ID" || (dynamic_cast<const TLocalPoint*>(&node) &&
                                          (property.Name == u"Parameter" || property.Name == u"BitNumber"));
    }

    static bool InFunctionList(const TDNode& node) {
        return node.Is<TFunction>() || (node.GetOwner() && node.GetOwner()->Is<TFunctions>());
    }

    /// Points find their functions by name, so the user renames a child of the list or a function in place or in the
    /// inspector, and often to the name of another child.
    void RenameInFunctionList(TDNode& node, const TrtProperty& property) {
        const auto& siblings = node.GetOwner()->Components();
        QString name = Chance(2) ? Pick(siblings)->GetName() : Pick(FTexts);
        name = Chance(2) ? name.toLower() : name;
        if (node.SetTextAllowed(nullptr, colName) && Chance(2)) {
            node.SetText(nullptr, colName, name);
        } else {
            PropertyFromDisplayText(node, property, name);
        }
    }

    void GiveEdgeValue(TDNode& node, const TrtProperty& property) {
        if (property.Kind == tkDelegate) {
            TDNode& delegate = *property.GetNode(node);
            if (!delegate.GetStoredText()) {
                GiveEdgeValues(delegate);
            }
            return;
        }
        if (property.ReadOnly()) {
            return;
        }
        try {
            if (property.Name == u"Name" && InFunctionList(node)) {
                RenameInFunctionList(node, property);
            } else {
                PropertyFromText(node, property, EdgeText(property));
            }
            node.GetRootComponent().ResolveReferences();
        } catch (const std::exception&) {
            // Refused, as the inspector refuses it.
        }
    }

    QString EdgeText(const TrtProperty& property) {
        switch (property.Kind) {
        case tkInteger:
            return Pick(Integers);
        case tkFloat:
            return Pick(Floats);
        case tkEnumeration:
            return Chance(4) ? Pick(Integers) : Pick(property.Enum->Identifiers);
        case tkSet:
            return SetToText(*property.Enum,
                             std::uniform_int_distribution(0, (1 << property.Enum->Identifiers.size()) - 1)(FRandom));
        case tkStrings:
            return JoinLines({Pick(FTexts), Pick(FTexts)});
        case tkLink: {
            const auto candidates = FProject.Root().AllOfType<TDNode>();
            return Chance(3) ? QString() : Pick(candidates)->GetStoredIdentity();
        }
        default:
            return Pick(FTexts);
        }
    }

    TSampleProject& FProject;
    TRecordingView& FView;
    std::mt19937 FRandom;
    int FOneNodeIn;
    const QStringList& FTexts;
};

/// A link by what it leads to, since a text that names a node after saving may name another once reopened.
QString Target(const TDNode* target, const QString& text) {
    if (!target) {
        return text.isEmpty() ? QString() : "unresolved " + WithoutForbiddenCharacters(text);
    }
    QStringList position;
    for (const TDNode* node = target; node->GetOwner(); node = node->GetOwner()) {
        position.prepend(QString::number(node->GetComponentIndex()));
    }
    return target->ClassName() + " at " + position.join(u'.');
}

QString Target(const TReference& link) {
    return Target(link.GetTarget(), link.GetStoredText().value_or(QString()));
}

/// Each node's depth, class and stored property texts as a document holds them, in tree order; links by their target.
void Describe(const TDNode& node, const QString& prefix, QStringList& lines, bool isRoot) {
    for (const TrtProperty* property : node.ClassType().SortedProperties()) {
        const bool skipped = !property->Stored || (property->Name == u"ID" && !node.ClassType().StoreID()) ||
                             (isRoot && property->Name == u"OriginalSourceFileName");
        if (skipped) {
            continue;
        }
        const TDNode* delegate = property->Kind == tkDelegate ? property->GetNode(node) : nullptr;
        if (delegate && !delegate->GetStoredText()) {
            for (const TrtProperty* sub : delegate->ClassType().SortedProperties()) {
                if (sub->Stored && sub->Name != u"ID" && sub->Name != u"Name") {
                    lines += prefix + property->Name + u'.' + sub->Name + u'=' +
                             WithoutForbiddenCharacters(PropertyToText(*delegate, *sub));
                }
            }
        } else if (const auto* link = ObjectAs<TReference>(delegate)) {
            lines += prefix + property->Name + u'=' + Target(*link);
        } else if (property->Kind == tkLink) {
            lines += prefix + property->Name + u'=' + Target(property->GetNode(node), PropertyToText(node, *property));
        } else {
            lines += prefix + property->Name + u'=' + WithoutForbiddenCharacters(PropertyToText(node, *property));
        }
    }
}

QStringList Describe(const TDNode& root) {
    QStringList lines;
    const std::function<void(const TDNode&, int)> walk = [&](const TDNode& node, int depth) {
        const QString indent(2 * depth, u' ');
        lines += indent + node.ClassName();
        if (const auto* link = ObjectAs<TReference>(&node)) {
            lines += indent + "= " + Target(*link);
        } else if (const auto text = node.GetStoredText()) {
            lines += indent + "= " + *text;
        } else {
            Describe(node, indent + "  ", lines, depth == 0);
        }
        for (const TNodePtr& child : node.Components()) {
            walk(*child, depth + 1);
        }
    };
    walk(root, 0);
    return lines;
}

/// The error of a reader that holds to XML 1.0 as the workbench's does; empty for a sound document.
QString XmlError(const QByteArray& document) {
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        reader.readNext();
    }
    return reader.hasError() ? QString("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString()) : QString();
}

/// Empty when both are the same.
QString FirstDifference(const QStringList& actual, const QStringList& expected) {
    for (qsizetype line = 0; line < std::max(actual.size(), expected.size()); ++line) {
        if (actual.value(line) != expected.value(line)) {
            return QString("line %1: %2\nexpected: %3").arg(line).arg(actual.value(line), expected.value(line));
        }
    }
    return {};
}

class GeneratedProject : public Compiler {
protected:
    GeneratedProject() {
        host.Settings.Folders = true;
        host.Settings.ShowAllTypes = true;
        host.Rights = {vmNormal, vmDetailed, vmEditNormal, vmSuperUser};
    }

    void Generate(unsigned seed, int oneNodeIn, const QStringList& texts = Texts + QStringList{ForbiddenText}) {
        ASSERT_TRUE(project.Open(TSampleProject().Root().SaveToXmlStream()));
        TProjectGenerator(project, view, seed, oneNodeIn, texts).Generate();
        host.ClearLog();
    }

    /// Compiles anew, so that no file of an earlier project is read.
    bool CheckWithoutErrors() {
        QFile::remove(File(".cfg"));
        QFile::remove(File(".bin"));
        QFile::remove(File(".lst"));
        Check();
        return std::ranges::none_of(checkWindow.Lines,
                                    [](const QString& line) { return line.startsWith(ErrorPrefix); });
    }
};

TEST_F(GeneratedProject, OpensAgainAsTheSameTree) {
    for (unsigned seed = FirstSeed; seed < FirstSeed + Seeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generate(seed, 3);
        const QStringList before = Describe(project.Root());
        const QByteArray saved = project.Root().SaveToXmlStream();
        EXPECT_EQ(XmlError(saved), "");

        ASSERT_TRUE(project.Open(saved));

        EXPECT_EQ(host.TakeLog(), QStringList());
        EXPECT_EQ(FirstDifference(Describe(project.Root()), before), "");
        EXPECT_EQ(FirstDifference(SplitLines(project.Root().SaveToXmlStream()), SplitLines(saved)), "");
    }
}

/// How each fire cell's test reads in the image, in the order of the cells: days, "input" when it is started by an
/// input, and the time.
QStringList TestsOfCells(const TQX_VR2& unit) {
    QStringList tests;
    for (const TFireCell* cell : unit.AllOfType<TFireCell>()) {
        if (!unit.ExcludeFunctionTestCode || cell->AlwaysIncludeFunctionTestCode) {
            const TDamperFunctionTest& test = *cell->DamperFunctionTest;
            tests += QString("%1 %2 %3")
                         .arg(test.Weekdays)
                         .arg(test.Input ? "input" : "-")
                         .arg(TimeOf(test.Time).toString("H:m"));
        }
    }
    return tests;
}

/// The address of each damper module, in the order of the cells.
QList<int> DamperModulesOfCells(const TQX_VR2& unit) {
    QList<int> addresses;
    for (const TFireCell* cell : unit.GetRootComponent().AllOfType<TFireCell>()) {
        for (const TDamperModule* module : cell->AllOfType<TDamperModule>()) {
            addresses += module->GetGroupAddress() << 8 | module->GetStationAddress();
        }
    }
    return addresses;
}

/// What the central unit finds in an image: its settings, its header and the chain of records up to the end mark.
void ExpectSoundImage(const QByteArray& image, const TQX_VR2& unit) {
    const auto word = [&](int offset) {
        return static_cast<int>(static_cast<quint8>(image[offset])) << 8 | static_cast<quint8>(image[offset + 1]);
    };
    ASSERT_GE(image.size(), layout::header_offset + layout::header_size);
    ASSERT_LE(image.size(), layout::image_limit);
    const auto header = [&](layout::HeaderWord at) { return word(layout::header_offset + 2 * at); };
    EXPECT_EQ(header(layout::mark_word), layout::full_mark);
    EXPECT_EQ(header(layout::size_word), image.size() - layout::header_offset);

    QByteArray covered;
    for (const int offset :
         {layout::watchdog_offset, layout::do4_mode_offset, layout::language_offset, layout::test_interval_offset}) {
        covered += image.mid(offset, 2);
    }
    covered += image.mid(layout::header_offset);
    covered.replace(2 * layout::crc_high_word + 8, 4, QByteArray(4, '\0'));
    boost::crc_32_type crc;
    crc.process_bytes(covered.constData(), covered.size());
    EXPECT_EQ(header(layout::crc_high_word) << 16 | header(layout::crc_low_word), crc.checksum());

    EXPECT_EQ(word(layout::watchdog_offset), unit.Watchdog);
    if (const auto* control = unit.GetRootComponent().FindChildComponentByType<TSmokeControl>()) {
        EXPECT_EQ(word(layout::test_interval_offset), control->Interval);
    }

    QList<int> damperModules;
    std::set<int> testedCells;
    QStringList tests;
    int record = header(layout::first_record_word);
    while (record != 0 && word(record) != 0) {
        const int kind = word(record) >> 8;
        const int cell = word(record) & 0xFF;
        // Only a function of an I/O module can serve the whole system, as cell 0.
        EXPECT_TRUE(cell != 0 || (kind != layout::damper_kind && kind != FunctionTestKind)) << "record at " << record;
        if (kind == layout::damper_kind) {
            damperModules += word(record + 2 * layout::address_word);
        } else if (kind == FunctionTestKind) {
            EXPECT_TRUE(testedCells.insert(cell).second) << "second test of cell " << cell;
            const int mode = word(record + 6);
            EXPECT_EQ(mode & ~0xFF, 0) << "test mode at " << record;
            tests += QString("%1 %2 %3:%4")
                         .arg(mode & DayBits)
                         .arg(mode & StartedByInput ? "input" : "-")
                         .arg(word(record + 2))
                         .arg(word(record + 4));
        }
        record += kind == layout::damper_kind ? layout::damper_record_size : layout::record_size;
        ASSERT_LT(record, image.size());
    }
    EXPECT_EQ(damperModules, DamperModulesOfCells(unit));
    EXPECT_EQ(tests, TestsOfCells(unit));
    if (record != 0) {
        // The logic follows the end mark, or else the image ends with it.
        const int afterEnd = record + 2;
        EXPECT_EQ(header(layout::first_logic_item_word) == 0 ? image.size() : header(layout::first_logic_item_word),
                  afterEnd);
    }
}

/// What the download writes: each word of the parameter script at its place in the image, and nothing else.
void ExpectScriptOfImage(const QString& script, const QByteArray& image) {
    QByteArray written(image.size(), '\0');
    int place = -1;
    for (const QString& line : SplitLines(script)) {
        if (line.startsWith(u'P')) {
            place = 2 * line.sliced(1).toInt(nullptr, 16);
            continue;
        }
        for (const QString& word : line.split(u' ')) {
            ASSERT_EQ(word.size(), 4) << line.toStdString();
            ASSERT_TRUE(place >= 0 && place + 2 <= written.size()) << line.toStdString();
            written[place++] = static_cast<char>(word.first(2).toInt(nullptr, 16));
            written[place++] = static_cast<char>(word.last(2).toInt(nullptr, 16));
        }
    }
    EXPECT_EQ(written, image);
}

TEST_F(GeneratedProject, CompilesWheneverTheCheckFindsNoErrorInTheImage) {
    int compiled = 0;
    for (unsigned seed = FirstSeed; seed < FirstSeed + Seeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Fewer edge values, so that many projects compile.
        // A text that a document cannot hold changes the image once saved.
        Generate(seed, 12, Texts);

        if (!CheckWithoutErrors()) {
            continue;
        }
        ++compiled;
        EXPECT_TRUE(checkWindow.Lines.contains("Configuration file " + File(".cfg") + " created"));
        const QByteArray image = ReadFile(File(".bin"));
        ExpectSoundImage(image, project.Unit());
        ExpectScriptOfImage(ReadFile(File(".cfg")), image);

        // A link that leads elsewhere once reopened changes what the unit does. The listing shows where.
        const QStringList listing = SplitLines(ReadFile(File(".lst")));
        ASSERT_TRUE(project.Open(project.Root().SaveToXmlStream()));
        EXPECT_TRUE(CheckWithoutErrors());
        EXPECT_EQ(FirstDifference(SplitLines(ReadFile(File(".lst"))), listing), "");
        EXPECT_TRUE(ReadFile(File(".bin")) == image);
    }
    EXPECT_GT(compiled, 0);
}

} // namespace
} // namespace vumo::editor::test
