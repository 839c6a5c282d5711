// The translation result: prompt names in speaking order, one entry per prompt.
#pragma once

#include <string>
#include <vector>

using PromptList = std::vector<std::string>;
