#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace velmora {

// The place of every name of a list in the order people sort titles in Brazilian Portuguese:
// letter case and accents do not decide ("Ágora" sits among the a's, "agora" and "Ágora" side by
// side), and runs of digits compare as numbers ("Parte 2" before "Parte 10"). Names that compare
// equal share a rank. Worked out once per list: sorting a part of it then compares integers.
[[nodiscard]] std::vector<std::uint32_t> nameRanks(qsizetype count,
                                                   const std::function<QString(qsizetype)> &nameAt);

} // namespace velmora
