"""What places, props and levels share beyond the kit: pictures, noise, signs and lamp light."""
