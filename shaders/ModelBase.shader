// The character surface: "_MainTex" times "_Color", dyed, lit and with every material effect
// of QVModel.glsl. Blending, depth writes and culling follow "_SrcBlend", "_DstBlend",
// "_ZWrite" and "_Cull"; "_Mode" above 1 marks a material authored as transparent. The skin
// light of a display set-up ("_SkinLightDir", "_SkinLightColor") wraps softly round the form.
Shader "QV/ModelBase"
Tags RenderType=Character Queue=Geometry
Include "QVModelBase.inc"
