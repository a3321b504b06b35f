#include "engine/gfx/materials/NuvraTexEnv.h"

NuvraTexEnv::NuvraTexEnv() : m_Texture(0), m_Scale(1.0f, 1.0f), m_Offset(0.0f, 0.0f)
{
}
