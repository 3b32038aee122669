/*
 * Turns the zoo's JSON into a table of enclosures, serves it through engine::Resources and tests
 * its content against the level maps. FromJson stops at the first structural fault by throwing,
 * while Check takes a table already read and gathers its problems into a list. Load registers
 * FromJson as the reader when Resources does not yet have the entry, so callers need no setup of
 * their own.
 */
#include "zoo/ZooData.h"

#include <fmt/format.h>

#include <set>

#include "core/ReadRules.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

ZooData ZooData::FromJson(const engine::JsonReader& r) {
    ReadRules::KnownKeys(r, {"enclosures"});
    ZooData data;
    for (const engine::JsonReader& e : r.Array("enclosures")) {
        ReadRules::KnownKeys(e, {"AnimalType", "Name", "_investedThreshold", "_unlockedLevel"});
        ZooEnclosureData d;
        const std::string animal = e.String("AnimalType");
        const auto type = Configs::ParseAnimal(animal);
        if (!type)
            e["AnimalType"].Fail(fmt::format("unknown animal \"{}\" (expected MONKEY, HORSE, FISH, ELEPHANT, CHEETAH, EAGLE, RABBIT, "
                                             "SQUIRREL, WOLF, CAMEL)", animal));
        // Fail throws, so an unknown animal never reaches this dereference.
        d.AnimalType = *type;
        d.Name = ReadRules::TextKey(e, "Name");
        // The list's own reader is kept so that faults of the whole list are reported against the
        // list, and faults of one value against that entry.
        const engine::JsonReader thresholds = e["_investedThreshold"];
        for (const engine::JsonReader& t : thresholds.AsArray()) {
            const int value = t.AsInt();
            // Each threshold serves as a divisor in ZooItemInfo::GetProgress, so zero must not get
            // through.
            if (value <= 0 || value > MAX_THRESHOLD) t.Fail(fmt::format("expected a positive number of coins up to {}, got {}", MAX_THRESHOLD, value));
            d._investedThreshold.push_back(value);
        }
        if (d._investedThreshold.empty()) thresholds.Fail("expected at least one threshold (the top level is their count)");
        // The count of thresholds is the top level: two entries allow levels 0, 1 and 2.
        if (d._investedThreshold.size() > MAX_LEVELS) thresholds.Fail(fmt::format("more than {} levels", MAX_LEVELS));
        d._unlockedLevel = e.Int("_unlockedLevel");
        if (d._unlockedLevel < 1 || d._unlockedLevel > 60)
            e["_unlockedLevel"].Fail(fmt::format("expected a race level within 1..60, got {}", d._unlockedLevel));
        data.enclosures.push_back(std::move(d));
    }
    return data;
}

void ZooData::RegisterLoader() {
    engine::Resources::RegisterLoader<ZooData>(PATH, FILE, [](const std::string&, engine::JsonReader& r) { return FromJson(r); });
}

std::shared_ptr<const ZooData> ZooData::Load() {
    if (!engine::Resources::Has<ZooData>(PATH)) RegisterLoader();
    return engine::Resources::Load<ZooData>(PATH);
}

std::vector<FieldProblem> ZooData::Check(const ZooData& data, const std::map<Configs::ANIMAL_TYPE, int>& firstOffered) {
    std::vector<FieldProblem> problems;
    std::set<Configs::ANIMAL_TYPE> seen;
    for (size_t i = 0; i < data.enclosures.size(); ++i) {
        const ZooEnclosureData& e = data.enclosures[i];
        const std::string field = fmt::format("enclosures[{}]", i);
        const std::string_view animal = Configs::Name(e.AnimalType);
        // insert reports false for an animal already in the set, so the first enclosure passes and
        // each repeat is reported.
        if (!seen.insert(e.AnimalType).second) problems.push_back({field + ".AnimalType", fmt::format("{} has a second enclosure", animal)});
        // Compares each threshold with the one before, so equal values fail too: {50, 50} reports
        // entry 1. A single threshold has nothing to compare.
        for (size_t t = 1; t < e._investedThreshold.size(); ++t)
            if (e._investedThreshold[t] <= e._investedThreshold[t - 1])
                problems.push_back({fmt::format("{}._investedThreshold[{}]", field, t),
                                    fmt::format("{} does not rise above {}", e._investedThreshold[t], e._investedThreshold[t - 1])});
        // The unlock level must equal the level of the first offer exactly; an earlier or a later
        // one is a problem.
        const auto offered = firstOffered.find(e.AnimalType);
        if (offered == firstOffered.end())
            problems.push_back({field + "._unlockedLevel", fmt::format("no level offers {}, so its enclosure could never open", animal)});
        else if (e._unlockedLevel != offered->second)
            problems.push_back({field + "._unlockedLevel",
                                fmt::format("{} is first offered at level {}, found {}", animal, offered->second, e._unlockedLevel)});
    }
    // Relies on the enum values running from 0 to ANIMAL_COUNT - 1 without gaps, and on the loop
    // above having filled seen.
    for (int a = 0; a < Configs::ANIMAL_COUNT; ++a) {
        const auto type = static_cast<Configs::ANIMAL_TYPE>(a);
        if (!seen.count(type)) problems.push_back({"enclosures", fmt::format("{} has no enclosure", Configs::Name(type))});
    }
    return problems;
}
