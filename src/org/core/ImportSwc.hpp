#pragma once

namespace velmora {

// Created first thing by the entry object; it holds nothing. It marks the point where the
// resource library's classes are linked in.
class ImportSwc {};

}  // namespace velmora
