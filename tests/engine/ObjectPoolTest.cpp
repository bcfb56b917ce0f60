#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/ObjectPool.h"

namespace {

using engine::GameObject;
using engine::ObjectPool;

class ObjectPoolTest : public testing::Test {
protected:
    ObjectPool& NewPool(const char* name, std::size_t size, bool canGrow) {
        auto& pool = device.CreateObject(name)->AddComponent<ObjectPool>();
        pool.Configure(
            [this](GameObject& parent) {
                ++made;
                return device.CreateObject("Candy", &parent);
            },
            size, canGrow);
        return pool;
    }

    engine::Device device;
    int made = 0;
};

TEST_F(ObjectPoolTest, LendsParkedObjectsAndTakesThemBack) {
    ObjectPool& pool = NewPool("RedPool", 2, false);
    pool.Initialize();
    pool.Initialize();  // fills once
    EXPECT_EQ(made, 2);
    EXPECT_EQ(pool.ParkedCount(), 2u);

    GameObject* a = pool.GetObject();
    GameObject* b = pool.GetObject();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(pool.GetObject(), nullptr);  // empty, may not grow
    EXPECT_EQ(pool.LentCount(), 2u);

    GameObject* board = device.CreateObject("Board");
    a->SetParent(board);
    EXPECT_TRUE(ObjectPool::Return(a));
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), &pool.GetGameObject());  // parked back under the pool
    EXPECT_TRUE(pool.ReturnObject(a));              // already parked: nothing more
    EXPECT_EQ(pool.ParkedCount(), 1u);
    EXPECT_EQ(pool.GetObject(), a);

    EXPECT_EQ(pool.Reset(), 2u);
    EXPECT_EQ(pool.LentCount(), 0u);
    EXPECT_EQ(pool.ParkedCount(), 2u);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(made, 2);  // nothing made during play
}

TEST_F(ObjectPoolTest, RefusesStrangersAndSurvivesDestroyedObjects) {
    ObjectPool& red = NewPool("RedPool", 1, true);
    ObjectPool& blue = NewPool("BluePool", 1, true);
    red.Initialize();
    blue.Initialize();
    GameObject* candy = red.GetObject();
    EXPECT_FALSE(blue.ReturnObject(candy));
    EXPECT_TRUE(candy->ActiveSelf());
    GameObject* stranger = device.CreateObject("Stranger");
    EXPECT_FALSE(ObjectPool::Return(stranger));
    EXPECT_FALSE(ObjectPool::Return(nullptr));
    EXPECT_TRUE(device.Log().Contains("did not make it"));

    // A lent object destroyed elsewhere is forgotten; the pool grows when it may.
    device.DestroyImmediate(candy);
    EXPECT_EQ(red.LentCount(), 0u);
    EXPECT_EQ(red.Reset(), 0u);
    EXPECT_NE(red.GetObject(), nullptr);
    GameObject* unmarked = red.GetObject();
    ASSERT_NE(unmarked, nullptr);
    EXPECT_EQ(made, 4);
    // Its mark removed, an object is still taken back by the pool that lent it, without a crash.
    device.DestroyImmediate(unmarked->GetComponent<engine::PooledObject>());
    EXPECT_EQ(red.Reset(), 2u);
    EXPECT_FALSE(unmarked->ActiveSelf());
}

}  // namespace
