#include <vector>

#include <gtest/gtest.h>

#include "engine/Device.h"

namespace {

using engine::Device;
using engine::GameObject;
using engine::Ref;

struct Marker : engine::Component {
    int id = 0;
};
struct SpecialMarker : Marker {};
class Manager : public engine::Behaviour {};
class MenuManager : public Manager {};

class ObjectTest : public testing::Test {
protected:
    Device device;
};

TEST_F(ObjectTest, RefReadsEmptyOnceItsTargetHasGone) {
    GameObject* go = device.CreateObject("Target");
    Ref<GameObject> object(go);
    Ref<Marker> component(go->AddComponent<Marker>());
    Ref<engine::Component> base = component;
    device.Destroy(go);
    EXPECT_TRUE(object) << "Destroy takes effect at the end of the frame";
    device.Step();
    EXPECT_FALSE(object);
    EXPECT_TRUE(object == nullptr);
    EXPECT_FALSE(component);
    EXPECT_FALSE(base);
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_THROW(component->id = 1, engine::MissingReferenceError);
}

TEST_F(ObjectTest, DestroyingAComponentLeavesItsObject) {
    GameObject* go = device.CreateObject("Holder");
    Ref<Marker> marker(go->AddComponent<Marker>());
    device.DestroyImmediate(marker.Get());
    EXPECT_FALSE(marker);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    EXPECT_NE(go->GetComponent<engine::Transform>(), nullptr);
}

TEST_F(ObjectTest, DestroyingAnObjectTakesItsChildren) {
    GameObject* root = device.CreateObject("Root");
    Ref<GameObject> child(device.CreateObject("Child", root));
    Ref<GameObject> grandchild(device.CreateObject("Grandchild", child.Get()));
    device.DestroyImmediate(root);
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    EXPECT_EQ(device.ObjectCount(), 0u);
}

TEST_F(ObjectTest, GetComponentInChildrenSearchesPreOrderSelfFirst) {
    GameObject* root = device.CreateObject("Root");
    GameObject* a = device.CreateObject("A", root);
    GameObject* a1 = device.CreateObject("A1", a);
    GameObject* b = device.CreateObject("B", root);
    b->AddComponent<Marker>().id = 2;
    a1->AddComponent<Marker>().id = 1;
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 1);
    root->AddComponent<Marker>().id = 0;
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 0);

    a->SetActive(false);
    std::vector<int> active;
    for (Marker* m : root->GetComponentsInChildren<Marker>()) active.push_back(m->id);
    EXPECT_EQ(active, (std::vector<int>{0, 2}));
    std::vector<int> all;
    for (Marker* m : root->GetComponentsInChildren<Marker>(true)) all.push_back(m->id);
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(a1->GetComponentInParent<Marker>(true)->id, 1);
}

TEST_F(ObjectTest, FindObjectOfTypeTakesTheFirstMadeAndCountsDerivedTypes) {
    GameObject* hidden = device.CreateObject("Hidden");
    hidden->AddComponent<MenuManager>();
    hidden->SetActive(false);
    GameObject* first = device.CreateObject("First");
    auto& menu = first->AddComponent<MenuManager>();
    device.CreateObject("Second")->AddComponent<Manager>();
    EXPECT_EQ(device.FindObjectOfType<Manager>(), &menu);
    EXPECT_EQ(device.FindObjectOfType<Manager>(true), hidden->GetComponent<Manager>());
    EXPECT_EQ(device.FindObjectsOfType<Manager>().size(), 2u);
    EXPECT_EQ(engine::FindObjectOfType<SpecialMarker>(), nullptr);
}

TEST_F(ObjectTest, FindByNameAndChildByPath) {
    GameObject* canvas = device.CreateObject("Canvas");
    GameObject* panel = device.CreateObject("Panel", canvas);
    GameObject* button = device.CreateObject("Button", panel);
    EXPECT_EQ(GameObject::Find("Canvas"), canvas);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(canvas->FindChild("Panel/Button"), button);
    EXPECT_EQ(canvas->FindChild("Panel/Missing"), nullptr);
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(canvas->FindChild("Panel/Button"), button) << "child search includes inactive objects";
}

TEST_F(ObjectTest, FindByTagTakesActiveObjectsInCreationOrderOfTheCurrentDevice) {
    GameObject* hidden = device.CreateObject("Hidden");
    hidden->SetTag("Tile");
    hidden->SetActive(false);
    GameObject* first = device.CreateObject("First");
    first->SetTag("Tile");
    GameObject* second = device.CreateObject("Second", first);
    second->SetTag("Tile");
    device.CreateObject("Other")->SetTag("Target");
    Device other;
    other.CreateObject("Elsewhere")->SetTag("Tile");

    EXPECT_EQ(GameObject::FindWithTag("Tile"), first);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Tile"), (std::vector<GameObject*>{first, second}));
    EXPECT_EQ(GameObject::FindWithTag("Missing"), nullptr);
    device.DestroyImmediate(first);
    EXPECT_EQ(GameObject::FindWithTag("Tile"), nullptr);
}

TEST_F(ObjectTest, ChildrenKeepTheirOrderAndSiblingIndex) {
    GameObject* list = device.CreateObject("List");
    GameObject* a = device.CreateObject("A", list);
    GameObject* b = device.CreateObject("B", list);
    GameObject* c = device.CreateObject("C", list);
    c->SetAsFirstSibling();
    EXPECT_EQ(list->Children(), (std::vector<GameObject*>{c, a, b}));
    a->SetSiblingIndex(99);
    EXPECT_EQ(list->Children(), (std::vector<GameObject*>{c, b, a}));
    EXPECT_EQ(b->GetSiblingIndex(), 1u);
}

TEST_F(ObjectTest, ReparentingRefusesCycles) {
    GameObject* parent = device.CreateObject("Parent");
    GameObject* child = device.CreateObject("Child", parent);
    parent->SetParent(child);
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "under itself"));
}

TEST_F(ObjectTest, WorldTransformFollowsTheParent) {
    GameObject* parent = device.CreateObject("Parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* child = device.CreateObject("Child", parent);
    child->GetTransform().SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(engine::Vec3::Approximately(child->GetTransform().Position(), {12, 0, 0}, 1e-4f));

    child->GetTransform().SetPosition({10, 5, 0});
    EXPECT_TRUE(engine::Vec3::Approximately(child->GetTransform().LocalPosition(), {0, 2.5f, 0}, 1e-4f));

    child->SetParent(nullptr);  // world position stays
    EXPECT_TRUE(engine::Vec3::Approximately(child->GetTransform().LocalPosition(), {10, 5, 0}, 1e-4f));
    EXPECT_TRUE(engine::Vec3::Approximately(child->GetTransform().LocalScale(), {2, 2, 2}, 1e-4f));
}

struct WideTransform : engine::Transform {
    float width = 100.0f;
};

TEST_F(ObjectTest, ALibraryCanGiveAnObjectItsOwnTransform) {
    GameObject* widget = GameObject::Create<WideTransform>("Widget");
    ASSERT_NE(widget->GetTransformAs<WideTransform>(), nullptr);
    EXPECT_EQ(widget->GetComponent<engine::Transform>(), &widget->GetTransform());
    EXPECT_EQ(device.CreateObject("Plain")->GetTransformAs<WideTransform>(), nullptr);
}

}  // namespace
