/*
 * Forwards each handle operation by id to the registered effects service, after checking that the
 * id is nonzero, that a service is registered and that the service reports the effect active. When
 * any check fails, setters do nothing and GetFlipped answers false.
 */
#include "fx/Effects.h"

namespace zubo {
namespace {
EffectsInterface* g_effects = nullptr;
}

EffectsInterface* GetEffects() { return g_effects; }
void SetEffects(EffectsInterface* effects) { g_effects = effects; }

bool FXHandle::IsValid() const { return effect_ != 0 && g_effects && g_effects->IsActive(effect_); }

void FXHandle::Stop(bool gracefully) {
    if (IsValid()) g_effects->Stop(effect_, gracefully);
}

void FXHandle::SetFlipped(bool flipped) {
    if (IsValid()) g_effects->SetFlipped(effect_, flipped);
}

bool FXHandle::GetFlipped() const { return IsValid() && g_effects->GetFlipped(effect_); }

void FXHandle::MoveTo(const Vector2& position) {
    if (IsValid()) g_effects->MoveTo(effect_, position);
}

void FXHandle::SetFacing(const Vector2& facing) {
    if (IsValid()) g_effects->SetFacing(effect_, facing);
}

FXHandle StartEffect(const std::string& name, Object* owner, const Vector2& position) {
    // Id 0 stands for no effect, so without a service the handle is empty.
    return FXHandle(g_effects ? g_effects->Create(name, owner, position) : 0);
}

}  // namespace zubo
