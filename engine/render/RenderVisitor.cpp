/*
 * Defines the visitor's virtual destructor out of line, in one translation unit.
 */
#include "engine/render/RenderVisitor.h"

namespace engine {

RenderVisitor::~RenderVisitor() = default;

}  // namespace engine
