/*
 * Stores a value with its tag; a type of 7 becomes -1.
 */
#include "lib/net/rpc/ZTypeData.hpp"

namespace velmora {

ZTypeData::ZTypeData(int type, WireValue value) : m_type(type >= 0 && type <= 6 ? type : -1), m_value(std::move(value)) {}

}  // namespace velmora
