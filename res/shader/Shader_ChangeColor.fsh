// Paint colour: isFill 0 shows every painted texel (alpha above 0) in `color`;
// isFill 1 shows the whole picture in `color` (a clipping node keeps it inside the outline).
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform int isFill;
uniform vec4 color;
void main() {
    float painted = texture2D(u_texture, v_texCoord).a > 0.0 ? 1.0 : 0.0;
    float coverage = isFill == 1 ? 1.0 : painted;
    gl_FragColor = vec4(color.rgb, color.a * v_color.a * coverage);
}
