"""Small pieces that many parts share, and the shade that the long block casts on them."""

from engines.layout import HEAD_HALF_WIDTH, HEAD_TOP, banked
from kit import Model, box, circle, cylinder, lathe, mesh, rounded
from kit.palette import matte

SHADE_REACH = 0.13


def bolt(material, radius=0.008):
    """A hexagonal head standing on the origin."""
    outline = [(radius, 0), (radius, radius), (0, radius * 1.1)]
    return lathe(outline, material, sides=5)


def along_z(shape):
    """Lays a lathe's axis along the crank."""
    return shape.rotated(x=90)


def disc(radius, start, end, material, sides=12, bevel=0.0):
    """A cylinder on the z axis between two depths."""
    return along_z(cylinder(radius, end - start, material, sides, bevel)).at(z=(start + end) / 2)


def spot(radius, material, sides=8):
    """A flat circle facing +z: dark, it stands for a drilled hole."""
    return mesh([(x, y, 0) for x, y in circle(radius, sides)], [range(sides)], material)


def slice_at(y, half_width, back, front, radius=0.03, divisions=2):
    """A level rounded rectangle, to loft pans and covers through."""
    corners = [(-half_width, back), (half_width, back), (half_width, front), (-half_width, front)]
    return [(x, y, z) for x, z in rounded(corners, radius, divisions)]


def fitted(shape, layout, slot):
    """The model of a part that was built in engine space, shaded by the banks beside it."""
    bank = box((2 * HEAD_HALF_WIDTH - 0.03, HEAD_TOP - 0.02, layout.length - 0.02), matte)
    banks = banked(bank.at(y=HEAD_TOP / 2)).mirrored()
    offset = -layout.anchor(slot)
    return part(shape.at(*offset), occluder=banks.at(*offset))


def part(shape, children=(), **options):
    """The model of a part that was built around its own pivot."""
    return Model(shape, children, reach=SHADE_REACH, shade=0.58, rays=16, **options)
