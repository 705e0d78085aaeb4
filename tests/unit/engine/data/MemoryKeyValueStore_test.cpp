/*
 * Runs the shared key-value store contract against the in-memory store, handed over by a maker
 * that owns it, and adds one check of the key count.
 */
#include "engine/data/MemoryKeyValueStore.h"

#include <gtest/gtest.h>

#include "KeyValueStoreContract.h"

namespace engine::test {
namespace {

struct MemoryStoreMaker {
    MemoryKeyValueStore store;
    KeyValueStore& Store() { return store; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Memory, KeyValueStoreContract, MemoryStoreMaker);

TEST(MemoryKeyValueStore, SizeCountsEachKeyOnceWhateverItsKindHistory) {
    MemoryKeyValueStore store;
    store.SetInt("A", 1);
    // The same key under another kind: with B that makes 2 keys, not 3.
    store.SetString("A", "one");
    store.SetFloat("B", 2.0f);
    EXPECT_EQ(store.Size(), 2u);
    store.DeleteKey("A");
    EXPECT_EQ(store.Size(), 1u);
    store.DeleteAll();
    EXPECT_EQ(store.Size(), 0u);
}

}  // namespace
}  // namespace engine::test
