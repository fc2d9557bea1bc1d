#pragma once

namespace velmora::rt {

// DYNAMIC fields show text set by code; INPUT fields also take typed text when focused.
enum class TextFieldType { DYNAMIC, INPUT };

}  // namespace velmora::rt
