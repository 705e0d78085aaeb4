// Arbitrary bytes as table text: the parser must not crash, and every record loader must read whatever
// rows come out of it.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "QuietLog.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefFloorColor.h"
#include "game/refdata/RefMap.h"
#include "game/refdata/RefMission.h"
#include "game/refdata/RefProduceSpeed.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefTask.h"
#include "game/refdata/RefUnits.h"
#include "game/refdata/RefWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

namespace {

template <class Record>
void Load(const ParsedTable& table) {
    D2TableMgr::LoadByTable(Record::cacheMap, table);
}

// Every record loader; the input's first byte picks one, so each run logs (and costs) one loader's worth.
using Loader = void (*)(const ParsedTable&);
constexpr Loader kLoaders[] = {
    &Load<RefShop>,         &Load<RefUnits>,      &Load<RefWorld>,   &Load<RefMap>,  &Load<RefFloor>,
    &Load<RefProduceSpeed>, &Load<RefSpin>,       &Load<RefMission>, &Load<RefCEO>,  &Load<RefCEOSkill>,
    &Load<RefBoost>,        &Load<RefFloorColor>, &Load<RefSign>,    &Load<RefTask>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedTable table = D2TableMgr::LoadTableByText("fuzz", text, 2, 3);
    kLoaders[data[0] % std::size(kLoaders)](table);
    // Other field and content lines reach the parser's paths for lines before and between them.
    const int fieldLine = 1 + data[size - 1] % 4;
    D2TableMgr::LoadTableByText("fuzz", text, fieldLine, fieldLine + data[size - 1] / 4 % 3);
    RefDataMgr::ClearAll();
    return 0;
}
