#pragma once

#include <cstdint>
#include <string_view>

#include "engine/data/MemoryKeyValueStore.h"

namespace test_support {

// An in-memory save that counts its transactions, its writes and the writes made outside any transaction:
// the tests of game steps check that each step is one transaction.
class CountingStore : public engine::MemoryKeyValueStore {
public:
    int commits = 0;
    int writes = 0;
    int loneWrites = 0;

    void SetInt(std::string_view key, int32_t value) override {
        Count();
        MemoryKeyValueStore::SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        Count();
        MemoryKeyValueStore::SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Count();
        MemoryKeyValueStore::SetString(key, value);
    }
    void Reset() { commits = writes = loneWrites = 0; }

protected:
    bool CommitWrites() override {
        ++commits;
        return MemoryKeyValueStore::CommitWrites();
    }

private:
    void Count() {
        ++writes;
        if (!InTransaction()) ++loneWrites;
    }
};

}  // namespace test_support
