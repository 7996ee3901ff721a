// Where a length or an edge in the face's own pixels lands on the screen's pixel grid at a
// scale: on the nearest whole device pixel, so neighbouring pictures meet without gaps or
// overlaps.
export function devicePixel(units, scale) {
  return Math.floor(units * scale + 0.5);
}

export function deviceRect(left, top, width, height, scale) {
  const x = devicePixel(left, scale);
  const y = devicePixel(top, scale);
  return { x, y, width: devicePixel(left + width, scale) - x,
           height: devicePixel(top + height, scale) - y };
}
