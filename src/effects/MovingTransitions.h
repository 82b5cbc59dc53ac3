#pragma once
// The transitions with movement: curtains, the split opening, the four scroll-ins and the page
// turn. Two of them also take the picture now on the screen (`old...`).
#include <cstddef>

#include "effects/Stage.h"

namespace vyn {

void WipeCurtain(Stage& stage, const CellBuffer& buffer, std::size_t startIndex);
void WipeSplitOpen(Stage& stage, const CellBuffer& oldBuffer, std::size_t oldStartIndex, const CellBuffer& newBuffer,
                   std::size_t newStartIndex);
void WipeScrollFromTop(Stage& stage, const CellBuffer& buffer, std::size_t startIndex);
void WipeScrollFromBottom(Stage& stage, const CellBuffer& buffer, std::size_t startIndex);
void WipeScrollFromLeft(Stage& stage, const CellBuffer& buffer, std::size_t startIndex);
void WipeScrollFromRight(Stage& stage, const CellBuffer& buffer, std::size_t startIndex);
void WipePageTurn(Stage& stage, const CellBuffer& oldBuffer, std::size_t oldStartIndex, const CellBuffer& newBuffer,
                  std::size_t newStartIndex);

}  // namespace vyn
