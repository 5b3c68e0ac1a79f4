"""The points that the game needs in every bay."""

from kit import Node


def bay_points(count, pitch):
    """A row of bays along -x."""
    return [Node(f"bay_{i}", at=(-pitch * i, 0, 0), children=[
        Node(f"boat_point_{i}", at=(0, 1, 0)),
        Node(f"rear_pivot_{i}", at=(0, 0.75, -2.8)),
        Node(f"camera_point_{i}", at=(4, 2.8, 6.5), rotation=(13, 211.6, 0))])
        for i in range(count)]
