#include "editor/model/tests/framework_fixture.hpp"

#include "editor/model/classes/class_builder.hpp"

namespace vumo::editor::test {

const TDNodeClass& TSample::Class() {
    static const TDNodeClass description = TClassBuilder<TSample>("TSample")
                                               .Image(5)
                                               .Property("Count", &TSample::Count)
                                               .Property("Ratio", &TSample::Ratio)
                                               .Property("When", &TSample::When)
                                               .OfType("TDateTime")
                                               .Property("Quality", &TSample::Quality)
                                               .EnumTranslation(qGood, "Fine")
                                               .Property("Lines", &TSample::Lines)
                                               .Property("Partner", &TSample::Partner)
                                               .Property("Link", &TSample::Link)
                                               .Setting("Count", "Numbers", "How many.")
                                               .Setting("Ratio", "Advanced", "")
                                               .Build();
    return description;
}

void TSample::Create() {
    Inherited::Create();
    Link = CreateDelegate<TReferenceDelegate>(*this);
    Numbered = true;
}

void TSample::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    list.AddSubComponent(Class(), "Sample");
    Inherited::GetFeatures(ctrl, list);
}

VUMO_DESCRIBE_NODE_CLASS(TAnonymous, .NoStoredID())

Framework::Framework() {
    RegisterNodeClasses({&TSample::Class(), &TAnonymous::Class()});
    Open("");
}

void Framework::Open(const QByteArray& children) {
    context.Clear();
    context.SetSystemRoot(NewNode<TDNode>());
    EXPECT_TRUE(Root().LoadFromXmlStream(Document(R"(<Component Name="Root">)" + children + "</Component>")));
}

void Framework::Reopen() {
    const QByteArray document = Root().SaveToXmlStream();
    context.Clear();
    context.SetSystemRoot(NewNode<TDNode>());
    EXPECT_TRUE(Root().LoadFromXmlStream(document));
}

} // namespace vumo::editor::test
