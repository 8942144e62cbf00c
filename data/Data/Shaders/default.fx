#version 330 core
// The default shader: a sprite's texture tinted by its vertex colour. Also
// draws screen rectangles, level pictures and text.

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
    fragColour = colour * texture(DiffuseMap, texCoord);
}
#endif
