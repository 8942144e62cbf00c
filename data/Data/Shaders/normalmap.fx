#version 330 core
// Sprites with a normal map, lit by up to three point lights and the global
// ambient light. Vertices arrive in the sprite's own frame (its pivot at the
// origin, unrotated); "tangentspace" takes the lights from the screen into
// that frame. The normal map's green points up the image and its blue out
// of it, towards the viewer (negative depth).

uniform mat4 worldviewprojection;
uniform mat4 tangentspace;
uniform sampler2D DiffuseMap;
uniform sampler2D NormalMap;
uniform vec4 LightGlobalAmbient;
uniform float special;                 // -1 when the sprite is drawn flipped
uniform float NUMBER_OF_ENABLED_LIGHTS;

struct PS20Light {
    vec4 colour;
    vec3 position;
    vec3 attenuation;
};
uniform PS20Light PS20_LIGHT0;
uniform PS20Light PS20_LIGHT1;
uniform PS20Light PS20_LIGHT2;

#ifdef VERTEX_SHADER
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec4 inColour;
layout(location = 2) in vec2 inTexCoord;
out vec4 colour;
out vec2 texCoord;
out vec3 local;

void main() {
    gl_Position = worldviewprojection * vec4(inPosition, 1.0);
    colour = inColour;
    texCoord = inTexCoord;
    local = inPosition;
}
#else
in vec4 colour;
in vec2 texCoord;
in vec3 local;
out vec4 fragColour;

// Two kinds of light. Scripts' lights have attenuation a0 + a1 d + a2 (a1 d)^2:
// with the game's usual values (1, 1/512, 1) a light loses two thirds of its
// strength 512 units away. Lamps and effects give radii instead (a0 > 1): a0
// is the outer radius, where their light ends, and a1 the inner one, within
// which it is at full strength; a2 above 1 dims it (an effect's light dies
// down that way).
vec3 Shine(PS20Light light, vec3 normal) {
    vec3 toLight = (tangentspace * vec4(light.position, 1.0)).xyz - local;
    float d = length(toLight);
    float falloff;
    if (light.attenuation.x > 1.0) {
        float outer = light.attenuation.x;
        float inner = min(light.attenuation.y, outer - 1.0);
        falloff = (1.0 - smoothstep(inner, outer, length(toLight.xy))) / max(light.attenuation.z, 1.0);
    } else {
        float a1d = light.attenuation.y * d;
        falloff = 1.0 / max(light.attenuation.x + a1d + light.attenuation.z * a1d * a1d, 1e-4);
    }
    float facing = max(dot(normal, toLight / max(d, 1e-4)), 0.0);
    return light.colour.rgb * facing * falloff;
}

void main() {
    vec4 texel = texture(DiffuseMap, texCoord);
    vec4 normalTexel = texture(NormalMap, texCoord);
    vec3 n = normalTexel.xyz * 2.0 - 1.0;
    // Into the sprite's frame: y grows down the screen, the viewer is at -z.
    n = normalize(vec3(n.x * special, -n.y, -n.z));
    // The vertex colour (a night level's colour among others) tints what the
    // ambient light shows; the lights add to that, so a lamp shows the pieces
    // near it however dark the night is.
    vec3 light = LightGlobalAmbient.rgb * colour.rgb;
    if (NUMBER_OF_ENABLED_LIGHTS > 0.5) light += Shine(PS20_LIGHT0, n);
    if (NUMBER_OF_ENABLED_LIGHTS > 1.5) light += Shine(PS20_LIGHT1, n);
    if (NUMBER_OF_ENABLED_LIGHTS > 2.5) light += Shine(PS20_LIGHT2, n);
    // Glowing parts (a lamp's glass, a switch's signal) are marked by the
    // normal map's alpha, 0 where they glow: they show at least as by day.
    light = max(light, vec3(1.0 - normalTexel.a));
    fragColour = vec4(texel.rgb * light, texel.a * colour.a);
}
#endif
