#pragma once

namespace velmora {

// A quest reward; the engine keeps none itself (a quest's rewards are the application's).
class QuestReward {};

}  // namespace velmora
