#version 330 core
// Highlighted sprites: the sprite's shape washed in red, so that a piece
// that cannot go where it is held stands out.

uniform mat4 worldviewprojection;
uniform sampler2D DiffuseMap;

#ifdef VERTEX_SHADER
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec4 inColour;
layout(location = 2) in vec2 inTexCoord;
out vec4 colour;
out vec2 texCoord;

void main() {
    gl_Position = worldviewprojection * vec4(inPosition, 1.0);
    colour = inColour;
    texCoord = inTexCoord;
}
#else
in vec4 colour;
in vec2 texCoord;
out vec4 fragColour;

void main() {
    vec4 texel = texture(DiffuseMap, texCoord);
    float light = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    fragColour = vec4(0.6 + 0.4 * light, 0.15 * light, 0.15 * light, texel.a * colour.a);
}
#endif
