/*
 * Checks a store through the KeyValueStore interface alone: round trips for each kind of value,
 * exact keys, defaults, replacement, deletion and transactions. googletest builds a new fixture,
 * and with it a new Maker, for every test, so no test sees another's keys. The round-trip checks
 * read with a default that differs from the stored value, so a lost value cannot pass as a good
 * one. LogCapture gathers what the store logs, which lets tests require a warning, or require
 * silence.
 */
#pragma once

// Behaviour every KeyValueStore shares. A store's test file instantiates the suite with a maker type
// that owns one fresh store and hands it out through Store().

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"

namespace engine::test {

template <class Maker>
class KeyValueStoreContract : public ::testing::Test {
protected:
    // Declared first because the next member calls it during construction, and destroyed last, so
    // the reference stays valid for the fixture's whole life.
    Maker maker;
    KeyValueStore& store = maker.Store();
    LogCapture log;
};

// Has to come before the TYPED_TEST_P definitions, which use what it declares.
TYPED_TEST_SUITE_P(KeyValueStoreContract);

TYPED_TEST_P(KeyValueStoreContract, IntsRoundTripIncludingTheExtremes) {
    const std::vector<int32_t> values = {
        0, 1, -1, 1'000'000, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
    // The fixture is a base class that depends on the type parameter, so its members are reachable
    // only through this->.
    for (size_t i = 0; i < values.size(); ++i)
        this->store.SetInt("Int" + std::to_string(i), values[i]);
    // Reads start after the last write, so a store that let one key overwrite another would be
    // caught.
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string key = "Int" + std::to_string(i);
        EXPECT_EQ(this->store.GetInt(key, 7), values[i]) << key;
        EXPECT_EQ(this->store.KindOf(key), ValueKind::Int) << key;
    }
}

TYPED_TEST_P(KeyValueStoreContract, FloatsRoundTripBitForBit) {
    // Includes values that a detour through short decimal text or flushing to zero would alter,
    // such as 0.1f and the smallest denormal, as well as both infinities.
    const std::vector<float> values = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       3.0f,
                                       -123.25f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < values.size(); ++i)
        this->store.SetFloat("Float" + std::to_string(i), values[i]);
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string key = "Float" + std::to_string(i);
        // Compares bits because 0.0f == -0.0f is true, so a lost sign would go unnoticed with
        // plain equality.
        EXPECT_EQ(std::bit_cast<uint32_t>(this->store.GetFloat(key, 7.0f)),
                  std::bit_cast<uint32_t>(values[i]))
            << key << " should hold " << values[i];
        EXPECT_EQ(this->store.KindOf(key), ValueKind::Float) << key;
    }
}

TYPED_TEST_P(KeyValueStoreContract, StringsRoundTripByteForByte) {
    // The explicit length 10 (3 + 1 + 6) keeps the bytes after the nul. "0042" and "7.50" would
    // come back as 42 and 7.5 if a store turned them into numbers, and the quote would end a
    // string literal if the text were pasted into SQL.
    const std::vector<std::string> values = {
        "",     "plain", "ünïcødé ✓ 工厂 🏭",     std::string("nul\0inside", 10),
        "0042", "7.50",  "'; DROP TABLE kv; --", std::string(100'000, 'x')};
    for (size_t i = 0; i < values.size(); ++i)
        this->store.SetString("String" + std::to_string(i), values[i]);
    // A default string_view has a null data pointer, unlike "". It must still be stored as an
    // empty string and not as an absent value.
    this->store.SetString("FromEmptyView", std::string_view{});
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string key = "String" + std::to_string(i);
        EXPECT_EQ(this->store.GetString(key, "default"), values[i]) << key;
        EXPECT_EQ(this->store.KindOf(key), ValueKind::String) << key;
    }
    EXPECT_EQ(this->store.GetString("FromEmptyView", "default"), "");
    EXPECT_EQ(this->log.Count(LogLevel::Error), 0) << "no write may fail";
}

TYPED_TEST_P(KeyValueStoreContract, KeysAreExactByteStrings) {
    // Neighbours differ by case, by a trailing space or by one being a prefix of the other; the
    // empty key counts as a key as well.
    const std::vector<std::string> keys = {"Gold",           "gold", "Gold ",  "Factory1_Coin",
                                           "Factory1_Coin2", "",     "ключ 🔑", std::string("a\0b", 3)};
    // Each key holds its own index, so a mix-up shows in the number: a store that ignored case
    // would return 1 for "Gold" instead of 0.
    for (size_t i = 0; i < keys.size(); ++i)
        this->store.SetInt(keys[i], static_cast<int32_t>(i));
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(this->store.GetInt(keys[i], -1), static_cast<int32_t>(i)) << "key #" << i;
    // Would be true if the last key had been cut at its nul byte.
    EXPECT_FALSE(this->store.HasKey("a"));
}

TYPED_TEST_P(KeyValueStoreContract, AbsentKeysGiveTheDefaultsWithoutBeingCreated) {
    EXPECT_EQ(this->store.GetInt("Missing", 5), 5);
    EXPECT_EQ(this->store.GetFloat("Missing", 2.5f), 2.5f);
    EXPECT_EQ(this->store.GetString("Missing", "fallback"), "fallback");
    // Checked after the three getters, so a getter that stored its default would be found out.
    EXPECT_FALSE(this->store.HasKey("Missing"));
    EXPECT_EQ(this->store.KindOf("Missing"), std::nullopt);
    EXPECT_TRUE(this->log.Records().empty()) << "an absent key is not worth a warning";
}

TYPED_TEST_P(KeyValueStoreContract, GetterOfAnotherKindGivesItsDefaultAndWarnsNamingTheKey) {
    this->store.SetInt("HeldInt", 11);
    this->store.SetFloat("HeldFloat", 1.25f);
    this->store.SetString("HeldString", "text");

    struct Case {
        const char* key;
        ValueKind getter;
    };
    // All six pairings of a stored kind with a getter of another kind.
    const Case cases[] = {{"HeldInt", ValueKind::Float},  {"HeldInt", ValueKind::String},
                          {"HeldFloat", ValueKind::Int},  {"HeldFloat", ValueKind::String},
                          {"HeldString", ValueKind::Int}, {"HeldString", ValueKind::Float}};
    for (const Case& c : cases) {
        // Each key appears in two cases, so without clearing, the first case's warning could
        // satisfy the second.
        this->log.Clear();
        switch (c.getter) {
            case ValueKind::Int:
                EXPECT_EQ(this->store.GetInt(c.key, -9), -9) << c.key;
                break;
            case ValueKind::Float:
                EXPECT_EQ(this->store.GetFloat(c.key, -9.5f), -9.5f) << c.key;
                break;
            case ValueKind::String:
                EXPECT_EQ(this->store.GetString(c.key, "dflt"), "dflt") << c.key;
                break;
        }
        // The quotes are part of the match, so the warning has to carry the whole key as written.
        EXPECT_TRUE(this->log.Contains(LogLevel::Warning, std::string("\"") + c.key + "\""))
            << c.key << " read as " << ValueKindName(c.getter);
    }
    // The mismatched reads left the values alone.
    EXPECT_EQ(this->store.GetInt("HeldInt", 0), 11);
    EXPECT_EQ(this->store.GetFloat("HeldFloat", 0.0f), 1.25f);
    EXPECT_EQ(this->store.GetString("HeldString", ""), "text");
}

TYPED_TEST_P(KeyValueStoreContract, SettingAnotherKindReplacesValueAndKind) {
    this->store.SetInt("Shifty", 3);
    this->store.SetString("Shifty", "three");
    EXPECT_EQ(this->store.KindOf("Shifty"), ValueKind::String);
    EXPECT_EQ(this->store.GetString("Shifty", ""), "three");
    // The integer 3 must not survive beside the string: a key has one value and one kind.
    EXPECT_EQ(this->store.GetInt("Shifty", -1), -1);

    this->store.SetFloat("Shifty", 3.5f);
    EXPECT_EQ(this->store.KindOf("Shifty"), ValueKind::Float);
    EXPECT_EQ(this->store.GetFloat("Shifty", 0.0f), 3.5f);
    EXPECT_EQ(this->store.GetString("Shifty", "gone"), "gone");

    this->store.SetInt("Shifty", 4);
    EXPECT_EQ(this->store.KindOf("Shifty"), ValueKind::Int);
    EXPECT_EQ(this->store.GetInt("Shifty", 0), 4);
}

TYPED_TEST_P(KeyValueStoreContract, DeleteKeyRemovesOnlyThatKey) {
    // One key is a prefix of the other, which would expose a delete that matches by prefix.
    this->store.SetInt("Factory1_Coin", 1);
    this->store.SetInt("Factory1_Coin2", 2);
    this->store.DeleteKey("Factory1_Coin");
    // Deleting a key that was never set is allowed and changes nothing.
    this->store.DeleteKey("NeverSet");
    EXPECT_FALSE(this->store.HasKey("Factory1_Coin"));
    EXPECT_EQ(this->store.KindOf("Factory1_Coin"), std::nullopt);
    EXPECT_EQ(this->store.GetInt("Factory1_Coin", 9), 9);
    EXPECT_EQ(this->store.GetInt("Factory1_Coin2", 9), 2);
    // A deleted key can be used again, here with a different kind.
    this->store.SetString("Factory1_Coin", "back");
    EXPECT_EQ(this->store.GetString("Factory1_Coin", ""), "back");
}

TYPED_TEST_P(KeyValueStoreContract, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    this->store.SetInt("A", 1);
    this->store.SetFloat("B", 2.0f);
    this->store.SetString("C", "3");
    this->store.DeleteAll();
    for (const char* key : {"A", "B", "C"})
        EXPECT_FALSE(this->store.HasKey(key)) << key;
    // Repeated on a store that is already empty, which must leave it just as usable.
    this->store.DeleteAll();
    this->store.SetInt("A", 5);
    EXPECT_EQ(this->store.GetInt("A", 0), 5);
}

TYPED_TEST_P(KeyValueStoreContract, TransactionKeepsItsWritesOnlyWhenCommitted) {
    KeyValueStore& kv = this->store;
    kv.SetString("Gold", "100");
    kv.SetInt("Level", 1);
    {
        // The transaction lasts as long as this object: Commit keeps the writes, while leaving the
        // scope without it undoes them.
        KeyValueStore::Transaction bought(kv);
        EXPECT_TRUE(kv.InTransaction());
        kv.SetString("Gold", "40");
        kv.SetInt("Level", 2);
        // This key does not exist; deleting it must not spoil the commit.
        kv.DeleteKey("Ticket");
        // Reads inside the transaction see its own writes.
        EXPECT_EQ(kv.GetString("Gold", ""), "40");
        EXPECT_TRUE(bought.Commit());
    }
    EXPECT_FALSE(kv.InTransaction());
    EXPECT_EQ(kv.GetString("Gold", ""), "40");
    EXPECT_EQ(kv.GetInt("Level", 0), 2);
    {
        KeyValueStore::Transaction abandoned(kv);
        kv.SetString("Gold", "0");
        kv.SetInt("Level", 99);
        kv.SetFloat("New", 1.0f);
        // Deletes a key already changed in this scope. The rollback has to bring back the 2 from
        // before the transaction, not the 99.
        kv.DeleteKey("Level");
    }
    EXPECT_EQ(kv.GetString("Gold", ""), "40") << "a scope left without Commit rolls back";
    EXPECT_EQ(kv.GetInt("Level", 0), 2);
    EXPECT_FALSE(kv.HasKey("New"));
    {
        KeyValueStore::Transaction wiped(kv);
        // A wipe followed by a new write: undoing it must restore the old keys and remove "After"
        // as well.
        kv.DeleteAll();
        kv.SetInt("After", 1);
    }
    EXPECT_EQ(kv.GetInt("Level", 0), 2) << "DeleteAll rolls back too";
    EXPECT_FALSE(kv.HasKey("After"));
    // Rolling back is a normal outcome, so it must not be logged as an error.
    EXPECT_EQ(this->log.Count(LogLevel::Error), 0);
}

TYPED_TEST_P(KeyValueStoreContract, NestedScopesJoinTheOutermost) {
    KeyValueStore& kv = this->store;
    {
        KeyValueStore::Transaction outer(kv);
        kv.SetInt("A", 1);
        {
            KeyValueStore::Transaction inner(kv);
            kv.SetInt("B", 2);
            // True means only that the inner scope agrees; nothing is final until the outermost
            // scope commits.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(kv.InTransaction()) << "the inner commit leaves the decision to the outer scope";
    }
    EXPECT_FALSE(kv.HasKey("A"));
    EXPECT_FALSE(kv.HasKey("B")) << "the outer rollback takes the joined writes along";

    // Starts as true so that the check below can pass only if Commit really returned false.
    bool committed = true;
    {
        KeyValueStore::Transaction outer(kv);
        kv.SetInt("A", 1);
        {
            KeyValueStore::Transaction inner(kv);
            kv.SetInt("B", 2);
        }
        // Called after the inner scope has ended uncommitted, which has already doomed the group,
        // so the outer write of "A" is lost too.
        committed = outer.Commit();
    }
    EXPECT_FALSE(committed) << "an inner scope left without Commit rolls the whole group back";
    EXPECT_FALSE(kv.HasKey("A"));

    {
        KeyValueStore::Transaction outer(kv);
        {
            KeyValueStore::Transaction inner(kv);
            kv.SetInt("B", 2);
            EXPECT_TRUE(inner.Commit());
        }
        // Written after the inner commit, yet still part of the same group, so the outer commit
        // keeps both keys.
        kv.SetInt("A", 1);
        EXPECT_TRUE(outer.Commit());
        // The first Commit has ended the transaction, so there is nothing left to keep and the
        // result is false.
        EXPECT_FALSE(outer.Commit()) << "a second Commit does nothing";
    }
    EXPECT_EQ(kv.GetInt("A", 0), 1);
    EXPECT_EQ(kv.GetInt("B", 0), 2);
}

// A new TYPED_TEST_P must be added here as well: googletest checks this list against the defined
// tests and rejects a mismatch. The order of the names need not follow the order of the
// definitions.
REGISTER_TYPED_TEST_SUITE_P(KeyValueStoreContract, TransactionKeepsItsWritesOnlyWhenCommitted,
                            NestedScopesJoinTheOutermost, IntsRoundTripIncludingTheExtremes,
                            FloatsRoundTripBitForBit, StringsRoundTripByteForByte, KeysAreExactByteStrings,
                            AbsentKeysGiveTheDefaultsWithoutBeingCreated,
                            GetterOfAnotherKindGivesItsDefaultAndWarnsNamingTheKey,
                            SettingAnotherKindReplacesValueAndKind, DeleteKeyRemovesOnlyThatKey,
                            DeleteAllEmptiesTheStoreWhichStaysUsable);

}  // namespace engine::test
