// Hair: the model surface of QVModel.glsl plus a strand highlight of the display's hair light
// ("_HairLightDir", "_HairLightColor") along strands that run down the texture's v axis,
// sharpened by "_HairShininess" and tinted by "_HairSpecColor". Culling is off by default, as
// hair cards are seen from both sides.
Shader "QV/ModelHair"
Tags RenderType=Character Queue=Geometry
Include "QVModelHair.inc"
