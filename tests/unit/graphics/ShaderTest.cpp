/*
 * Checks how shaders tie their uniforms to engine values and how their source is prepared.
 * MatchSemantic maps a uniform's name and type to a Semantic, with Semantic::Count meaning no
 * match. SplitShaderStages turns one source into a vertex and a fragment stage. The engine's
 * shaders read shared ShaderConstants set up with the device, and texture annotations in the
 * source are bound to samplers after compiling, which shows in the next draw the null device
 * records.
 */
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "graphics/Shaders.h"

namespace zubo {
namespace {

using platform::UniformType;

// Names match whatever their case, but the type must be of the right class: a Vec4 named
// worldviewprojection matches nothing. A light member reports the float where it starts within
// that light, 4 for position and 7 for attenuation or derived. A member not known for that light
// kind gives Count.
TEST(Shaders, UniformsAreMatchedByNameWithoutCaseAndByClass) {
    struct Case {
        const char* name;
        UniformType type;
        Semantic semantic;
        int firstFloat;
    };
    const Case cases[] = {
        {"WorldViewProjection", UniformType::Mat4, Semantic::WorldViewProjection, 0},
        {"worldviewprojection", UniformType::Vec4, Semantic::Count, 0},  // wrong class
        {"diffusemap", UniformType::Sampler2D, Semantic::DiffuseMap, 0},
        {"DiffuseMap", UniformType::Float, Semantic::Count, 0},
        {"MATERIALAMBIENT", UniformType::Vec3, Semantic::MaterialAmbient, 0},
        {"materialpower", UniformType::Float, Semantic::MaterialPower, 0},
        {"number_of_enabled_lights", UniformType::Float, Semantic::NumberOfEnabledLights, 0},
        {"PS20_LIGHT1.attenuation", UniformType::Vec3, Semantic::Ps20Light1, 7},
        {"PS20_LIGHT2.position", UniformType::Vec3, Semantic::Ps20Light2, 4},
        {"ps14_light0.derived", UniformType::Float, Semantic::Ps14Light0, 7},
        {"PS14_LIGHT0.attenuation", UniformType::Vec3, Semantic::Count, 0},
        {"PS20_LIGHT0.glow", UniformType::Vec3, Semantic::Count, 0},
        {"somethingElse", UniformType::Float, Semantic::Count, 0},
    };
    for (const Case& c : cases) {
        // first starts at -1, so a match that never writes it fails the check; it is compared only
        // for matches.
        int first = -1, floats = 0;
        EXPECT_EQ(MatchSemantic(c.name, c.type, first, floats), c.semantic) << c.name;
        if (c.semantic != Semantic::Count) {
            EXPECT_EQ(first, c.firstFloat) << c.name;
        }
    }
}

TEST(Shaders, OneFileHoldsBothStages) {
    std::string vertex, fragment;
    SplitShaderStages("#version 330 core\n// a comment\nvoid main() {}\n", vertex, fragment);
    EXPECT_EQ(vertex, "#version 330 core\n#define VERTEX_SHADER 1\n#line 2\n// a comment\nvoid main() {}\n");
    EXPECT_EQ(fragment,
              "#version 330 core\n#define FRAGMENT_SHADER 1\n#line 2\n// a comment\nvoid main() {}\n");
    SplitShaderStages("void main() {}\n", vertex, fragment);
    EXPECT_EQ(vertex, "#version 330 core\n#define VERTEX_SHADER 1\n#line 1\nvoid main() {}\n");
}

TEST(Shaders, TheGameShadersAreNumberedInLoadOrderAndShareTheirValues) {
    graphics_test::NullEngine e;
    EXPECT_EQ(e.engine.Shaders().Number(ShaderRole::Default), 1);
    EXPECT_EQ(e.engine.Shaders().Number(ShaderRole::NormalMap), 2);
    EXPECT_EQ(e.engine.Shaders().Number(ShaderRole::RedMask), 3);
    Shader* normal = e.engine.Shaders().Get(ShaderRole::NormalMap);
    ASSERT_NE(normal, nullptr);
    for (Semantic s : {Semantic::WorldViewProjection, Semantic::TangentSpace, Semantic::DiffuseMap,
                       Semantic::NormalMap, Semantic::LightGlobalAmbient, Semantic::Ps20Light0,
                       Semantic::NumberOfEnabledLights})
        EXPECT_TRUE(normal->Uses(s)) << DescribeSemantic(s).name;
    // Of these two shaders, only the normal-map one reads the placement.
    EXPECT_TRUE(normal->ReadsPlacement());
    EXPECT_FALSE(e.engine.Shaders().Get(ShaderRole::Default)->ReadsPlacement());
    // The shared constants set up with the device.
    const ShaderConstants& c = e.engine.Constants();
    EXPECT_FLOAT_EQ(c.Values(Semantic::MaterialPower)[0], 32);
    EXPECT_FLOAT_EQ(c.Values(Semantic::MeshRadius)[0], 32);
    EXPECT_FLOAT_EQ(c.Values(Semantic::CameraPosition)[2], -1);
    // The projection spans a 1024 by 768 screen with y running down from the top and z from -10 to
    // 10.
    EXPECT_EQ(c.MatrixOf(Semantic::Projection), Matrix4::OrthoOffCenterLH(0, 1024, 768, 0, -10, 10));
    EXPECT_EQ(c.MatrixOf(Semantic::View), Matrix4::Identity());
}

TEST(Shaders, TheProjectionMapsTheVirtualScreenOntoTheDevice) {
    const Matrix4 p = Matrix4::OrthoOffCenterLH(0, 1024, 768, 0, -10, 10);
    struct Case {
        float x, y, z, cx, cy, cz;
    };
    // The top-left (0, 0) goes to (-1, 1) and the bottom-right to (1, -1). z of -10 maps to 0, 0
    // maps to 0.5 and 10 maps to 1, so the screen centre at z -10 lands on the origin.
    const Case cases[] = {{0, 0, 0, -1, 1, 0.5f}, {1024, 768, 0, 1, -1, 0.5f}, {512, 384, -10, 0, 0, 0},
                          {0, 768, 10, -1, -1, 1}};
    for (const Case& c : cases) {
        float x, y, z;
        p.TransformPoint(c.x, c.y, c.z, x, y, z);
        EXPECT_NEAR(x, c.cx, 1e-6);
        EXPECT_NEAR(y, c.cy, 1e-6);
        EXPECT_NEAR(z, c.cz, 1e-6);
    }
}

TEST(Shaders, AnnotatedTexturesAreBoundToTheirSamplers) {
    graphics_test::DataAlias alias(std::string(ZUBO_FIXTURES_DIR) + "/graphics/");
    auto device = std::make_shared<platform::NullGraphicsDevice>();
    const std::string source =
        "#version 330 core\n"
        "uniform sampler2D ToonTexture;\n"
        "uniform sampler2D MissingTexture;\n"
        "//@texture ToonTexture name=\"DATA:ell8.tga\"\n"
        "//@texture MissingTexture name=\"DATA:nothing.tga\"\n"
        "void main() {}\n";
    Shader shader;
    std::string errors;
    ASSERT_TRUE(shader.Compile(*device, source, errors));
    const std::size_t before = device->TextureCount();
    shader.BindAnnotatedTextures(device, source);
    EXPECT_EQ(device->TextureCount(), before + 1);  // the missing one stays unbound
    ShaderConstants constants;
    ASSERT_FALSE(platform::Failed(shader.Begin(*device, constants)));
    // A draw with no vertices records which program, samplers and textures Begin left bound.
    device->Draw(platform::Primitive::TriangleList, static_cast<const platform::TexturedVertex*>(nullptr), 0);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].samplers.at(0), 4);  // ToonTexture on the first spare unit
    EXPECT_NE(device->draws[0].textures[4], 0u);
}

}  // namespace
}  // namespace zubo
