/*
 * Gives a gas kind's shown text; any kind but Real reads as ideal gas.
 */
#include "vetra/presentation/display_texts.h"

namespace vetra::presentation {

const char* gasKindText(GasKind kind) {
    return kind == GasKind::Real ? "Реальный газ" : "Идеальный газ";
}

}  // namespace vetra::presentation
