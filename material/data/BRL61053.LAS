Brisky and the Eel
Brisky was a small black and white cat who lived in a fishing village in Cornwall. He belonged to Jess and her grandfather, who had a blue fishing boat called the Morning Star.
Brisky got his name because he never walked anywhere. He trotted, he dashed and he scampered, especially when there was fish about.
Every morning at seven o'clock, Jess and Brisky waited on the harbour wall for the boat to come in. Grandad always kept a small fish for Brisky, and Brisky always ate it in about three seconds.
One Saturday in August the boat was late. When it arrived, Grandad was grinning.
"Look what I found in one of my lobster pots," he said, holding up a bucket.
Jess looked inside. A long, dark creature was swimming round and round in the seawater. It looked like a snake, but it had a fin along its back.
"It's a conger eel," said Grandad. "This one is only young, but they can grow longer than a man. I'll put it back in the sea when I've tidied the boat. Keep an eye on it, will you?"
He put the bucket down on the quay and went back to work.
Jess kept an eye on the eel. Unfortunately, so did Brisky.
The cat walked round the bucket three times. Then he put his front paws on the edge and looked in. The eel looked back at him. Brisky's tail began to twitch.
"Don't even think about it," said Jess.
But Brisky was already thinking about it. Very slowly, he put one paw into the water.
What happened next took about two seconds. The eel twisted and splashed, Brisky jumped backwards, the bucket fell over, and seawater poured across the stones.
Suddenly the eel was out, wriggling across the quay, and Brisky was after it.
"Grandad!" shouted Jess. "The eel!"
It was the strangest race the harbour had ever seen. The eel slid between the lobster pots and under a pile of nets.
Brisky dashed after it. He jumped over a coil of rope, knocked over a box of crabs and skidded on some wet seaweed. Two tourists lifted their ice creams out of his way and stopped to watch.
The eel reached the edge of the quay. For a moment it lay still. Brisky crouched and jumped.
But with a flick of its tail, the eel slipped over the edge and dropped into the sea with a soft plop.
Brisky could not stop. He slid across the wet stones and fell over the edge too. Splash!
Jess ran to the edge and hurried down the stone steps. She lifted Brisky out of the water. He was dripping wet and very cross.
On the Morning Star, Grandad was laughing so much that he had to sit down.
"Well," he said, "I told you I was going to put it back in the sea. I didn't know Brisky wanted to help me."
That evening Brisky sat in front of the fire, drying his fur and refusing to look at anyone.
From that day on, whenever Grandad came off the boat with a bucket, Brisky walked the other way. Slowly.
