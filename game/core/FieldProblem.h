// One problem a content rule finds in a data file, as the rule found it: the field it names, a
// path into the file ("segments[12]._speedModifyer", "_listAnimal", "enclosures[3]._unlockedLevel"),
// and what is wrong ("12 does not match the authored length 13"). The file is the caller's: the
// content check and the level loader know which file they read, the rules do not.
#pragma once
#include <string>

struct FieldProblem {
    std::string field;
    std::string message;
};
