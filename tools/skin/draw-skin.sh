#!/usr/bin/env bash
# Draws the installer's skin images and its icon with ImageMagick and the WenQuanYi Micro Hei
# font, into src/Setup/SetupPackage/res/. The output is byte-for-byte reproducible (no time
# stamps). Usage: tools/skin/draw-skin.sh [OUTPUT_DIR]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/src/Setup/SetupPackage/res}"
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
[ -f "$font" ] || { echo "missing font $font (package fonts-wqy-microhei)" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Colours of the product.
green_top='#3ccf6a'; green_bottom='#1fa34a'
green_hover_top='#52dd7e'; green_hover_bottom='#27b455'
green_down_top='#1c9a44'; green_down_bottom='#17863a'
ink='#2f3439'; ink_soft='#6b7279'
band='#eef0f2'; band_line='#d6dadf'

im() { convert -define png:exclude-chunks=date,time,tIME "$@"; }

# PNG without alpha (backgrounds) and with alpha (everything drawn over them).
save_opaque() { im "$1" -strip -alpha off -depth 8 "PNG24:$2"; }
save_alpha() { im "$1" -strip -depth 8 "PNG32:$2"; }

# Ridge of a mountain range as polygon points: base height, then amplitude/period/phase
# triples of sine waves; closed along the bottom of the 600x400 picture.
ridge() {
    awk -v waves="$*" 'BEGIN {
        n = split(waves, a, " "); base = a[1]; pts = "0,400";
        for (x = 0; x <= 600; x += 4) {
            y = base;
            for (i = 2; i + 2 <= n; i += 3) y -= a[i] * sin(6.2831853 * x / a[i + 1] + a[i + 2]);
            pts = pts " " x "," sprintf("%.1f", y);
        }
        print pts " 600,400";
    }'
}

# One mountain layer: the ridge filled with a vertical gradient, composited over $1.
mountain_layer() {
    local canvas="$1" top="$2" bottom="$3"; shift 3
    im -size 600x400 "gradient:$top-$bottom" "$work/grad.png"
    im -size 600x400 xc:black -fill white -draw "polygon $(ridge "$@")" "$work/mask.png"
    im "$work/grad.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite "$work/layer.png"
    im "$canvas" "$work/layer.png" -compose Over -composite "$canvas"
}

# The product mark: a green disc with a white "V" swept by a light arc.
draw_emblem() {
    local size="$1" target="$2" s
    s=$((size * 4))
    im -size ${s}x${s} xc:none \
        \( -size ${s}x${s} "gradient:$green_hover_top-$green_bottom" \) \
        \( -size ${s}x${s} xc:black -fill white -draw "circle $((s/2)),$((s/2)) $((s/2)),$((s/32))" \) \
        -delete 0 -alpha off -compose CopyOpacity -composite \
        -fill none -stroke 'rgba(255,255,255,0.55)' -strokewidth $((s/20)) \
        -draw "arc $((s*18/100)),$((s*18/100)) $((s*82/100)),$((s*82/100)) 200,320" \
        -stroke white -strokewidth $((s*11/100)) \
        -draw "stroke-linejoin round stroke-linecap round polyline $((s*30/100)),$((s*34/100)) $((s*50/100)),$((s*72/100)) $((s*70/100)),$((s*34/100))" \
        -resize ${size}x${size} "$target"
}

# Logo line and slogan, centred at the top of a 600x400 picture.
draw_logo() {
    local canvas="$1"
    draw_emblem 58 "$work/emblem.png"
    im -background none -fill "$ink" -font "$font" -pointsize 40 label:"Vyr浏览器" "$work/wordmark.png"
    im "$work/emblem.png" \( -size 14x1 xc:none \) "$work/wordmark.png" -background none -gravity center +append "$work/logo.png"
    im "$canvas" "$work/logo.png" -gravity north -geometry +0+62 -compose Over -composite \
        -font "$font" -pointsize 16 -fill "$ink_soft" -gravity north \
        -annotate +0+138 "更快  ·  更安全  ·  更纯净的上网体验" "$canvas"
}

# Start page: sky, four ranges of grey mountains, mist, the logo and the bottom band.
draw_start_background() {
    local canvas="$work/130.png"
    im -size 600x400 gradient:'#fbfcfd'-'#d3d8de' "$canvas"
    im "$canvas" \( -size 600x400 xc:none -fill 'rgba(255,255,255,0.9)' -draw "circle 440,205 440,150" -blur 0x38 \) \
        -compose Screen -composite "$canvas"
    mountain_layer "$canvas" '#dfe3e7' '#cfd4da' 232  26 420 0.6   12 170 2.1   5 61 0.3
    mountain_layer "$canvas" '#c6ccd3' '#b9c0c7' 266  30 510 2.4   14 190 0.9   4 47 1.7
    mountain_layer "$canvas" '#b3bac1' '#a9b0b8' 300  22 380 4.1   10 150 2.8   3 37 0.4
    im "$canvas" \( -size 600x400 xc:none -fill 'rgba(255,255,255,0.55)' -draw "rectangle 0,300 600,330" -blur 0x14 \) \
        -compose Over -composite "$canvas"
    mountain_layer "$canvas" '#a2aab2' '#98a0a8' 338  12 300 1.2   7 110 3.3   2 29 2.2
    # Morning mist over the foot of the hills, so the texts drawn there stay readable.
    im "$canvas" \( -size 600x76 gradient:'rgba(255,255,255,0)'-'rgba(244,246,248,0.78)' \) \
        -geometry +0+280 -compose Over -composite "$canvas"
    im "$canvas" -fill "$band" -draw "rectangle 0,356 599,399" -fill "$band_line" -draw "line 0,356 599,356" "$canvas"
    draw_logo "$canvas"
    save_opaque "$canvas" "$out/skin_start_background.png"
}

# Options page: the start page's picture down to row 304, plain grey from row 305.
draw_options_background() {
    local canvas="$work/136.png"
    im "$work/130.png" -fill "$band" -draw "rectangle 0,305 599,399" \
        -fill "$band_line" -draw "line 0,305 599,305" "$canvas"
    save_opaque "$canvas" "$out/skin_options_background.png"
}

# A rounded button face with a vertical gradient, an inner highlight and a caption.
# face W H RADIUS TOP BOTTOM CAPTION SIZE TEXTCOLOUR TEXTDX TEXTDY OUTPUT
face() {
    local w="$1" h="$2" r="$3" top="$4" bottom="$5" caption="$6" size="$7" colour="$8" dx="$9" dy="${10}" target="${11}"
    im -size ${w}x${h} "gradient:$top-$bottom" \
        \( -size ${w}x${h} xc:black -fill white -draw "roundrectangle 0,0 $((w-1)),$((h-1)) $r,$r" \) \
        -alpha off -compose CopyOpacity -composite \
        -fill none -stroke 'rgba(255,255,255,0.35)' -strokewidth 1 \
        -draw "roundrectangle 1,1 $((w-2)),$((h-2)) $((r-1)),$((r-1))" \
        -stroke none -fill 'rgba(0,0,0,0.18)' -font "$font" -pointsize "$size" -gravity center \
        -annotate +$dx+$((dy + 1)) "$caption" \
        -fill "$colour" -annotate +$dx+$dy "$caption" "$target"
}

# Stacks frames top to bottom into one strip.
strip() { local target="$1"; shift; im "$@" -background none -append "$target"; }

draw_express_install() {
    face 172 51 8 "$green_top" "$green_bottom" "极速安装" 21 white 0 0 "$work/e1.png"
    face 172 51 8 "$green_hover_top" "$green_hover_bottom" "极速安装" 21 white 0 0 "$work/e2.png"
    face 172 51 8 "$green_down_top" "$green_down_bottom" "极速安装" 21 '#e8f5ec' 0 1 "$work/e3.png"
    strip "$work/134.png" "$work/e1.png" "$work/e2.png" "$work/e3.png"
    save_alpha "$work/134.png" "$out/skin_express_install.png"
}

draw_change_directory() {
    face 77 28 4 "$green_top" "$green_bottom" "更改目录" 13 white 0 0 "$work/c1.png"
    face 77 28 4 "$green_hover_top" "$green_hover_bottom" "更改目录" 13 white 0 0 "$work/c2.png"
    face 77 28 4 "$green_down_top" "$green_down_bottom" "更改目录" 13 '#e8f5ec' 0 1 "$work/c3.png"
    strip "$work/140.png" "$work/c1.png" "$work/c2.png" "$work/c3.png"
    save_alpha "$work/140.png" "$out/skin_change_directory.png"
}

# "自定义安装" with a small arrow; the frame gets a light plate when hovered or pressed.
# custom_frame ARROW(up|down) TEXTCOLOUR PLATE OUTPUT
custom_frame() {
    local arrow="$1" colour="$2" plate="$3" target="$4" tri
    if [ "$arrow" = up ]; then tri="polygon 73,15 81,15 77,10"; else tri="polygon 73,11 81,11 77,16"; fi
    im -size 85x26 xc:none -fill "$plate" -draw "roundrectangle 0,0 84,25 4,4" \
        -font "$font" -pointsize 13 -fill "$colour" -gravity west -annotate +5+0 "自定义安装" \
        -gravity northwest -draw "$tri" "$target"
}

draw_custom_install() {
    local arrow="$1" id="$2" name="$3"
    custom_frame "$arrow" '#5f666d' 'rgba(0,0,0,0)' "$work/u1.png"
    custom_frame "$arrow" '#1fa34a' 'rgba(31,163,74,0.10)' "$work/u2.png"
    custom_frame "$arrow" '#17863a' 'rgba(31,163,74,0.22)' "$work/u3.png"
    strip "$work/$id.png" "$work/u1.png" "$work/u2.png" "$work/u3.png"
    save_alpha "$work/$id.png" "$out/$name"
}

# Close cross: grey on clear; white on red when hovered; white on dark red when pressed.
close_frame() {
    local plate="$1" colour="$2" target="$3"
    im -size 34x21 xc:"$plate" -stroke "$colour" -strokewidth 1.6 \
        -draw "stroke-linecap round line 12,6 21,15" -draw "stroke-linecap round line 21,6 12,15" "$target"
}

draw_close() {
    close_frame none '#7b838c' "$work/x1.png"
    close_frame '#e5484d' white "$work/x2.png"
    close_frame '#b8323a' '#f3d6d8' "$work/x3.png"
    strip "$work/131.png" "$work/x1.png" "$work/x2.png" "$work/x3.png"
    save_alpha "$work/131.png" "$out/skin_close.png"
}

# Check box frames, 15x15: a box outline, optionally filled, optionally ticked.
# box_frame BORDER FILL TICK(colour or none) OUTPUT
box_frame() {
    local border="$1" fill="$2" tick="$3" target="$4"
    local args=(-size 15x15 xc:none -stroke "$border" -strokewidth 1 -fill "$fill"
                -draw "roundrectangle 0.5,0.5 14.5,14.5 2.5,2.5")
    [ "$tick" = none ] || args+=(-fill none -stroke "$tick" -strokewidth 2
                                 -draw "stroke-linejoin round polyline 3.5,7.5 6.3,10.3 11.5,4.5")
    im "${args[@]}" "$target"
}

draw_check_box() {
    box_frame '#a3aab2' white none "$work/b1.png"
    box_frame '#2ab35a' '#eefaf1' none "$work/b2.png"
    box_frame '#17863a' '#b4e2c3' none "$work/b3.png"
    box_frame '#1fa34a' '#2ab35a' white "$work/b4.png"
    box_frame '#27b455' '#4fd27c' white "$work/b5.png"
    box_frame '#16803a' '#17863a' '#d8f0e0' "$work/b6.png"
    strip "$work/139.png" "$work/b1.png" "$work/b2.png" "$work/b3.png" "$work/b4.png" "$work/b5.png" "$work/b6.png"
    save_alpha "$work/139.png" "$out/skin_check_box.png"
}

# White field behind the directory box: rounded, slightly translucent at its rim.
draw_directory_field() {
    im -size 499x28 xc:none -fill 'rgba(255,255,255,0.96)' -stroke 'rgba(190,207,219,0.9)' -strokewidth 1 \
        -draw "roundrectangle 0.5,0.5 498.5,27.5 3,3" "$work/152.png"
    save_alpha "$work/152.png" "$out/skin_directory_field.png"
}

# Grey status plates: progress with a striped track, finished with a tick mark.
draw_status_images() {
    face 172 51 8 '#b9bfc5' '#a1a8b0' "正在安装..." 19 white 0 0 "$work/147.png"
    save_alpha "$work/147.png" "$out/skin_progress.png"
    face 172 51 8 '#b9bfc5' '#a1a8b0' "安装完成" 19 white 10 0 "$work/149.png"
    im "$work/149.png" -fill none -stroke white -strokewidth 2.4 \
        -draw "stroke-linejoin round stroke-linecap round polyline 35,26 41,32 52,20" "$work/149.png"
    save_alpha "$work/149.png" "$out/skin_finished.png"
}

# Icon 108: the product mark at 16, 32 and 48 pixels.
draw_icon() {
    draw_emblem 48 "$work/i48.png"
    draw_emblem 32 "$work/i32.png"
    draw_emblem 16 "$work/i16.png"
    im "$work/i16.png" "$work/i32.png" "$work/i48.png" "$out/VyrDUduzo.ico"
}

draw_start_background
draw_options_background
draw_express_install
draw_change_directory
draw_custom_install up 132 skin_custom_install.png
draw_custom_install down 151 skin_hide_options.png
draw_close
draw_check_box
draw_directory_field
draw_status_images
draw_icon
echo "skin images written to $out"
