// `wildlane sim --animals-table`: one racer per animal over a short course of each terrain kind,
// run headless on real physics; the time each takes, or none when it gets stuck.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/Configs.h"

namespace AnimalsTable {

struct Row {
    Configs::ANIMAL_TYPE animal;
    std::vector<std::optional<double>> times;   // s, index = kind in Kinds(); none = stuck
};

// The kinds of the table, in column order.
const std::vector<Configs::SPEED_TYPE>& Kinds();
// Runs every course (needs no engine of its own: each kind runs in a fresh one).
std::vector<Row> Run();
// Prints the table (text, or JSON with --json); answers the exit code.
int Print(bool json);

}  // namespace AnimalsTable
